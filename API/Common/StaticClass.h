#pragma once
// App-level services in one static toolbox: the store page for a rating,
// sharing the app, the more-games page, the screen shape, placement texts for
// analytics, and the preference keys the service code shares.
#include <string>
#include <string_view>

#include "API/Common/DeviceType.h"

class StaticClass {
public:
    static inline const std::string RATE = "IsRate";
    static inline const std::string ADS_SETTING = "AdsSetting";
    static inline const std::string ALARM_SETTING = "AlarmSetting";
    static inline const std::string MORE_GAME = "MoreGame";

    // The stored more-games link (preference "MoreGame", empty by default).
    static std::string MoreGameLink();
    static void MoreGameLink(std::string_view link);

    // Opens the app's store page and remembers that the user was sent to rate.
    static void RateApp();
    // Shares the store page through the platform's share chooser.
    static void ShareApp();
    // Opens the more-games link, or the store page when there is none.
    static void MoreGame();

    // The screen shape from the main camera's aspect (the screen's width / height).
    static DeviceType GetCurDeviceType();
    static DeviceType GetDeviceType(float aspect);

    static bool IsAndroid() { return true; }
    static bool IsIOS() { return false; }

    // Every blank replaced by "_".
    static std::string CheckStringLogEvent(std::string_view text);
};
