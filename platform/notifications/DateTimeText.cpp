/*
 * Converts between wall times and ISO 8601 text, in a whole-second form and a form with seven
 * fractional digits. Formatting goes through the process's local time zone and writes the offset
 * out, so the text still names one instant when read elsewhere. Parsing goes the other way: fields
 * are range-checked, turned into seconds since 1970 in UTC, and then fitted to the clock's
 * duration. Malformed text or a time the clock cannot hold gives an empty result, not an
 * exception.
 */
#include "platform/notifications/DateTimeText.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "engine/core/Duration.h"

namespace platform {
namespace {

// Takes exactly the given number of ASCII digits from the front, with no sign or space allowed. On
// failure both text and out stay as they were; on success text moves past the digits, which lets
// the parser chain these calls.
bool ReadNumber(std::string_view& text, size_t digits, int& out) {
    if (text.size() < digits) return false;
    for (size_t i = 0; i < digits; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data(), text.data() + digits, out);
    text.remove_prefix(digits);
    return true;
}

bool Expect(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end of the year and January and
    // February belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306
    // and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down. January
    // of year 0 becomes y = -1, giving era -1 and yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Stored times keep seven fractional digits: ticks of 100 ns.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

}  // namespace

std::string FormatLocalDateTime(WallTime time) {
    // Floor rather than truncation, so a time before 1970 with a fraction falls in the second it
    // belongs to and not the one after.
    const std::time_t whole =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    localtime_r(&whole, &local);
    const long offset = local.tm_gmtoff;
    // The sign is printed separately, so the hours and minutes must come from the absolute value:
    // -12600 seconds gives -03:30.
    const long absOffset = offset < 0 ? -offset : offset;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                       offset < 0 ? '-' : '+', absOffset / 3600, (absOffset % 3600) / 60);
}

std::optional<WallTime> ParseDateTime(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, 4, year) || !Expect(text, '-') || !ReadNumber(text, 2, month) ||
        !Expect(text, '-') || !ReadNumber(text, 2, day) || !Expect(text, 'T') ||
        !ReadNumber(text, 2, hour) || !Expect(text, ':') || !ReadNumber(text, 2, minute) ||
        !Expect(text, ':') || !ReadNumber(text, 2, second))
        return std::nullopt;
    // Negative values need no check because ReadNumber takes digits alone. Second 60 is let
    // through for leap seconds and counts as the first second of the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    long long offsetSeconds = 0;
    if (!text.empty() && text.front() == 'Z') {
        text.remove_prefix(1);
    } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const bool negative = text.front() == '-';
        text.remove_prefix(1);
        int oh = 0, om = 0;
        if (!ReadNumber(text, 2, oh) || !Expect(text, ':') || !ReadNumber(text, 2, om) || oh > 23 ||
            om > 59)
            return std::nullopt;
        offsetSeconds = (oh * 3600LL + om * 60LL) * (negative ? -1 : 1);
    } else {
        // An offset or "Z" is required here; ParsePreciseDateTime takes its absence as local time.
        return std::nullopt;
    }
    // Leftover characters make the whole text malformed.
    if (!text.empty()) return std::nullopt;
    const long long days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The offset is how far local time is ahead of UTC, so it is subtracted:
    // 1970-01-01T07:00:00+07:00 is 25200 - 25200 = 0.
    const long long utc = days * 86400LL + hour * 3600LL + minute * 60LL + second - offsetSeconds;
    auto sinceEpoch = engine::WholeSecondsToDuration<WallTime::duration>(utc, std::chrono::seconds(0));
    if (!sinceEpoch) return std::nullopt;
    return WallTime(*sinceEpoch);
}

// ISO 8601 local time with seven fractional second digits and the local offset,
// e.g. 2024-05-01T12:34:56.1234567+07:00.
std::string FormatPreciseLocalDateTime(WallTime t) {
    const std::int64_t ticks = std::chrono::floor<Ticks>(t.time_since_epoch()).count();
    std::int64_t seconds = ticks / 10000000;
    std::int64_t fraction = ticks % 10000000;
    // Before 1970 the remainder is negative, because C++ division truncates toward zero. One tick
    // before the epoch gives 0 and -1, corrected to second -1 and fraction 9999999.
    if (fraction < 0) {
        fraction += 10000000;
        --seconds;
    }
    const std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&whole, &local);
    const long offset = local.tm_gmtoff;
    const long absOffset = offset < 0 ? -offset : offset;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}",
                       local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec, fraction, offset < 0 ? '-' : '+',
                       absOffset / 3600, (absOffset % 3600) / 60);
}

// Reads the form above; "Z" or no offset at all are accepted too (no offset: local time).
std::optional<WallTime> ParsePreciseDateTime(const std::string& text) {
    int year, month, day, hour, minute, second, used = 0;
    // %n stores the characters consumed and does not count toward the six results. Requiring 19
    // refuses shortened fields: a month written 5 instead of 05 gives 18.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute,
                    &second, &used) != 6 ||
        used != 19)
        return std::nullopt;
    // Unlike ReadNumber, %2d accepts a sign, hence the checks for negative values.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 ||
        hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    std::size_t i = 19;
    std::int64_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int digits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // Digits past the seventh are read but dropped, so longer fractions are cut, not
            // rounded. Shorter ones are padded below: ".5" becomes 5 and then 5000000 ticks.
            if (digits < 7) {
                fraction = fraction * 10 + (text[i] - '0');
                ++digits;
            }
            ++i;
        }
        if (digits == 0) return std::nullopt;
        while (digits++ < 7) fraction *= 10;
    }
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    std::time_t whole;
    if (i == text.size()) {
        // -1 lets mktime decide whether daylight saving time applied on that date.
        parts.tm_isdst = -1;
        whole = std::mktime(&parts);
    } else if (text[i] == 'Z' && i + 1 == text.size()) {
        // timegm reads the fields as UTC whatever the local zone is, where mktime would shift
        // them.
        whole = timegm(&parts);
    } else {
        int offHours = 0, offMinutes = 0;
        // The length test comes before text[i + 3] is read, so that index is in range. The six
        // characters are the sign, two digits, a colon and two digits.
        if ((text[i] != '+' && text[i] != '-') || text.size() != i + 6 ||
            std::sscanf(text.c_str() + i + 1, "%2d:%2d", &offHours, &offMinutes) != 2 ||
            text[i + 3] != ':')
            return std::nullopt;
        const long offset = (offHours * 3600L + offMinutes * 60L) * (text[i] == '-' ? -1 : 1);
        whole = timegm(&parts) - offset;
    }
    // A year beyond what the clock holds is as malformed as a month 13.
    auto sinceEpoch =
        engine::WholeSecondsToDuration<WallTime::duration>(whole, Ticks(fraction));
    if (!sinceEpoch) return std::nullopt;
    return WallTime{} + *sinceEpoch;
}

}  // namespace platform
