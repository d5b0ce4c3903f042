#pragma once
// Identifiers the advertising side needs: service keys and the advertisement
// unit of each format. The mediation key is a setting (environment or the
// advertising configuration file), never part of the code, and never logged.
#include <string>

#include "engine/core/Json.h"

struct AdsIdSetting {
    std::string ATTRIBUTION_APP_ID;  // the attribution service's key for this app
    std::string APP_ID;              // the app's store id
    std::string MEDIATION_SDK_KEY;   // empty: the mediation service is never started
    std::string BANNER_ID;
    std::string FULL_ID;
    std::string REWARD_ID;
    std::string AOA_ID;
    std::string BANNER_ID_SECONDARY;  // nothing reads it
    std::string FULL_REWARD_ID;       // nothing reads it

    // From the advertising configuration: its "ids" object (members named as
    // above) and the mediation key from the environment or "sdkKey".
    static AdsIdSetting FromConfig(const engine::Json& config);
};
