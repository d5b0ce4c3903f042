#pragma once
// Records and events of the ad mediation service, as the game sees them.
#include <string>
#include <string_view>

namespace platform {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

// Short label of a format, as carried in information records and reports.
std::string_view AdFormatLabel(AdFormat format);

enum class AdErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NotInitialized,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
};

// Name of an error code ("NoFill", ...), used in diagnostic lines.
std::string_view AdErrorCodeName(AdErrorCode code);

// What the service tells about one advertisement: who filled it and what it earned.
struct AdInfo {
    std::string networkName;
    std::string adUnitId;
    std::string adFormat;
    std::string placement;
    double revenue = 0.0;
    std::string revenuePrecision;
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
    std::string text;  // longer explanation, e.g. which networks were asked
};

// What the service reports once it has started.
struct SdkConfiguration {
    std::string countryCode;
};

struct AdColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// Banner anchor on screen, values as the game's own position enumeration.
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

enum class AdEventType {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    RewardReceived,
    RevenuePaid,
};

std::string_view AdEventTypeName(AdEventType type);

// One event of one advertisement unit. `info` is filled for every event but the
// failures, which carry `error` instead (a display failure carries both).
struct AdEvent {
    AdFormat format = AdFormat::Interstitial;
    AdEventType type = AdEventType::Loaded;
    std::string adUnitId;
    AdInfo info;
    AdError error;
};

}  // namespace platform
