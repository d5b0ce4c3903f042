/*
 * Turns a remaining time into text, rounding up to whole seconds before splitting into fields so
 * that carries come out right: 59.2 becomes 60 and shows as 01:00.
 */
#include "TqExtension/Scripts/Common/Timer/TimerExtension.h"

#include <fmt/format.h>

#include <cmath>

long long TimerExtension::WholeSeconds(float second) {
    if (!(second > 0.0f)) return 0;    // also NaN
    constexpr double kLongest = 1e15;  // keeps the conversion defined
    const double up = std::ceil(static_cast<double>(second));
    return static_cast<long long>(up < kLongest ? up : kLongest);
}

std::string TimerExtension::GetHourFormat(float second) {
    const long long whole = WholeSeconds(second);
    // For 3725: 3725 / 3600 is 1, the remaining 125 / 60 is 2, and 3725 % 60 is 5, giving
    // 01:02:05.
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole % 3600 / 60, whole % 60);
}

std::string TimerExtension::GetMinuteFormat(float second) {
    const long long whole = WholeSeconds(second);
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

std::string TimerExtension::GetSecondFormat(int second) {
    if (second >= 0 && second <= 9) return fmt::format("0{}", second);
    return fmt::format("{}", second);
}
