#include "platform/notifications/DateTimeText.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace platform {
namespace {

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
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

std::string FormatLocalDateTime(WallTime time) {
    const std::time_t whole =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    localtime_r(&whole, &local);
    const long offset = local.tm_gmtoff;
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
        return std::nullopt;
    }
    if (!text.empty()) return std::nullopt;
    const long long days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const long long utc = days * 86400LL + hour * 3600LL + minute * 60LL + second - offsetSeconds;
    return WallTime(std::chrono::seconds(utc));
}

}  // namespace platform
