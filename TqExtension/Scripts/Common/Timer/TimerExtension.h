#pragma once
// Time texts for countdowns. Every field comes from the time rounded up to a whole second,
// so a countdown shows 00:01 until it is over and never a seconds field of 60.
#include <string>

class TimerExtension {
public:
    // "hh:mm:ss", each field at least two digits.
    static std::string GetHourFormat(float second);
    // "mm:ss", each field at least two digits; minutes are not wrapped into hours.
    static std::string GetMinuteFormat(float second);
    // The number with a leading "0" from 0 to 9 ("07").
    static std::string GetSecondFormat(int second);
    // Whole seconds, rounded up, never below 0.
    static long long WholeSeconds(float second);
};
