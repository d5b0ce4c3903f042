/*
 * Turns the advertising enumerations into fixed text by plain switches that share no state. The
 * returned views point at string literals, so a caller may keep them for as long as it likes.
 */
#include "platform/ads/AdTypes.h"

namespace platform {

// The labels are their own short spellings, not the enumerator names: Interstitial gives "INTER"
// and AppOpen gives "APP_OPEN".
std::string_view AdFormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::AppOpen:
            return "APP_OPEN";
    }
    // Reached just when the value matches no enumerator, for example after a cast from a number.
    // The switch has no default, so compilers can warn when a new format lacks a case.
    return "UNKNOWN";
}

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case AdErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NotInitialized:
            return "NotInitialized";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
    }
    // An out-of-range code reads the same as Unspecified; the format and event functions answer
    // "UNKNOWN" and "Unknown" instead.
    return "Unspecified";
}

std::string_view AdEventTypeName(AdEventType type) {
    switch (type) {
        case AdEventType::Loaded:
            return "Loaded";
        case AdEventType::LoadFailed:
            return "LoadFailed";
        case AdEventType::Displayed:
            return "Displayed";
        case AdEventType::DisplayFailed:
            return "DisplayFailed";
        case AdEventType::Clicked:
            return "Clicked";
        case AdEventType::Hidden:
            return "Hidden";
        case AdEventType::RewardReceived:
            return "RewardReceived";
        case AdEventType::RevenuePaid:
            return "RevenuePaid";
    }
    return "Unknown";
}

}  // namespace platform
