/*
 * Builds the identifiers from the advertising configuration, leaving an empty text for each one it
 * does not find, so callers test for emptiness rather than for failure.
 */
#include "API/Ads/Scripts/AdsIdSetting.h"

#include "platform/ads/AdsConfig.h"

AdsIdSetting AdsIdSetting::FromConfig(const engine::Json& config) {
    AdsIdSetting ids;
    // Stands in when the configuration or its "ids" is missing. It needs a name because section is
    // a reference that is read until the end of the method.
    const engine::Json empty = engine::Json::object();
    auto it = config.is_object() ? config.find("ids") : config.end();
    const engine::Json& section = (config.is_object() && it != config.end()) ? *it : empty;
    ids.ATTRIBUTION_APP_ID = engine::JsonValue<std::string>(section, "ATTRIBUTION_APP_ID", "");
    ids.APP_ID = engine::JsonValue<std::string>(section, "APP_ID", "");
    ids.BANNER_ID = engine::JsonValue<std::string>(section, "BANNER_ID", "");
    ids.FULL_ID = engine::JsonValue<std::string>(section, "FULL_ID", "");
    ids.REWARD_ID = engine::JsonValue<std::string>(section, "REWARD_ID", "");
    ids.AOA_ID = engine::JsonValue<std::string>(section, "AOA_ID", "");
    ids.BANNER_ID_SECONDARY = engine::JsonValue<std::string>(section, "BANNER_ID_SECONDARY", "");
    ids.FULL_REWARD_ID = engine::JsonValue<std::string>(section, "FULL_REWARD_ID", "");
    ids.MEDIATION_SDK_KEY = platform::AdsSdkKey(config);
    return ids;
}
