#pragma once
// How the stand-in mediation service behaves: fill, latency, display length and
// the odds of each outcome, per format. Read from the "standIn" section of the
// advertising configuration; anything missing or malformed keeps its default.
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "platform/ads/AdTypes.h"

namespace platform {

struct AdFormatBehaviour {
    double fillRate = 1.0;        // chance that a load finds an advertisement
    double loadLatencyMin = 0.5;  // seconds from a load to its answer
    double loadLatencyMax = 1.5;
    double displayLength = 5.0;       // seconds an advertisement stays on screen
    double clickRate = 0.0;           // chance that a shown advertisement is clicked
    double earlyCloseRate = 0.0;      // chance that it is closed before its end (no reward)
    double earlyCloseAt = 0.5;        // fraction of the display length when that happens
    double displayFailureRate = 0.0;  // chance that showing fails
    double revenueMin = 0.001;        // revenue in USD of one impression
    double revenueMax = 0.01;
    std::string revenuePrecision = "estimated";
    std::vector<std::string> networks{"StandInNetwork"};
};

struct AdStandInSettings {
    double initLatency = 0.5;  // seconds from Initialize to the "initialized" report
    std::string countryCode = "US";
    bool tablet = false;
    double bannerRefresh = 30.0;    // seconds between two banner loads while shown
    double clickAwaySeconds = 3.0;  // a click takes the user away for this long
    // Full-screen advertisements close by themselves at the end of their display
    // length; off, they stay until CloseShowing (the windowed page's close button).
    bool autoClose = true;
    AdFormatBehaviour interstitial;
    AdFormatBehaviour rewarded;
    AdFormatBehaviour banner;
    AdFormatBehaviour appOpen;

    const AdFormatBehaviour& For(AdFormat format) const;
    AdFormatBehaviour& For(AdFormat format);

    // Top-level behaviour keys apply to every format; "interstitial", "rewarded",
    // "banner" and "appOpen" objects override them for one format.
    static AdStandInSettings FromJson(const engine::Json& standIn);
};

}  // namespace platform
