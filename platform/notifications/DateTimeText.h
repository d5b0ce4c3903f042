#pragma once
// Date-times as ISO 8601 text in local time with the local offset, to the
// second ("2024-03-01T20:30:00+07:00"), for the notification schedule files.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using WallTime = std::chrono::system_clock::time_point;

std::string FormatLocalDateTime(WallTime time);
// Reads what FormatLocalDateTime writes (and "Z" for UTC); nullopt when malformed.
std::optional<WallTime> ParseDateTime(std::string_view text);

}  // namespace platform
