#pragma once
// One daily reminder: its text and the time of day it fires.
#include <string>

struct NotificationSetting {
    std::string NotificationString;
    int Hour = 0;    // 0-23
    int Minute = 0;  // 0-59
};
