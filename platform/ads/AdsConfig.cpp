/*
 * Builds the advertising configuration by patching one optional JSON file over another, and picks
 * the SDK key from the environment before the merged result.
 */
#include "platform/ads/AdsConfig.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace platform {

engine::Json LoadAdsConfig(const std::string& defaultsPath, const std::string& overridePath) {
    // Starts as an empty object, so callers get an object even when neither file is usable.
    engine::Json config = engine::Json::object();
    if (auto defaults = engine::ReadJsonFile(defaultsPath)) {
        if (defaults->is_object()) {
            config = std::move(*defaults);
        } else {
            engine::LogError("{}: not a JSON object, ignored", defaultsPath);
        }
    }
    if (!overridePath.empty()) {
        if (auto extra = engine::ReadJsonFile(overridePath)) {
            if (extra->is_object()) {
                // A JSON merge patch: {"a":{"y":3}} over {"a":{"x":1,"y":2}} keeps x at 1, arrays
                // are replaced whole, and a null removes the member.
                config.merge_patch(*extra);
            } else {
                engine::LogError("{}: not a JSON object, ignored", overridePath);
            }
        }
    }
    return config;
}

std::string AdsSdkKey(const engine::Json& config) {
    if (const char* fromEnv = std::getenv(kAdsKeyEnvironment); fromEnv && *fromEnv) return fromEnv;
    return engine::JsonValue<std::string>(config, "sdkKey", "");
}

}  // namespace platform
