#pragma once
// Date-times as ISO 8601 text in local time with the local offset: to the
// second ("2024-03-01T20:30:00+07:00") for the notification schedule files, to
// the 100 ns for stored times of the advertising pacing.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using WallTime = std::chrono::system_clock::time_point;

std::string FormatLocalDateTime(WallTime time);
// Reads what FormatLocalDateTime writes (and "Z" for UTC); nullopt when malformed.
std::optional<WallTime> ParseDateTime(std::string_view text);

// To the 100 ns, for stored times compared later ("2024-05-01T12:34:56.1234567+07:00").
std::string FormatPreciseLocalDateTime(WallTime time);
// Reads what FormatPreciseLocalDateTime writes; "Z" or no offset at all (local
// time) are accepted too. nullopt when malformed or beyond what the clock holds.
std::optional<WallTime> ParsePreciseDateTime(const std::string& text);

}  // namespace platform
