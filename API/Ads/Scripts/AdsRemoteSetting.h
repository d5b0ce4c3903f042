#pragma once
// The advertising policy: switches, capping gaps and click caps. Stored under
// "AdsSetting" and sent by the remote configuration as a JSON object with
// exactly these member names.
#include <string>
#include <string_view>

#include "API/Ads/Scripts/BannerColor.h"
#include "API/Ads/Scripts/BannerPos.h"

struct AdsRemoteSetting {
    bool IsUseAppOpenAd = false;
    bool IsShowBanner = false;
    bool IsUseCollapsibleBanner = false;  // carried, not acted on
    ::BannerColor BannerColor = ::BannerColor::NoColor;
    ::BannerPos BannerPos = ::BannerPos::BottomCenter;
    int MaxClickBanner = 3;
    bool IsRefocusShowAds = true;
    int TimeBetweenRefocusShow = 5;         // seconds of wall clock
    int TimeBetweenShowFull = 20;           // seconds of game clock
    int TimeBetweenRewardAndShowFull = 10;  // seconds of game clock
    int MaxClickFull = 3;
    int MaxClickVideo = 3;
    bool IsOffAds = false;

    // The JSON text form, members in the order above, enumerations as integers.
    std::string ToJson() const;
    // Reads a policy text. Members that are missing take the defaults of a fresh
    // record; a member of the wrong kind is reported and takes its default too.
    // Returns false (and reports it) when the text is not a JSON object, leaving
    // `out` untouched.
    static bool FromJson(std::string_view text, AdsRemoteSetting& out);

    bool operator==(const AdsRemoteSetting&) const = default;
};
