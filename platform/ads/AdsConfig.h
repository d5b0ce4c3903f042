#pragma once
// The advertising configuration: the shipped defaults (content/ads.json) with
// an optional file from `--ads FILE` laid over them, and the SDK key, which is
// a setting and never part of the code.
#include <string>

#include "engine/core/Json.h"

namespace platform {

// Environment variable that, when set and not empty, gives the mediation SDK key.
inline constexpr const char* kAdsKeyEnvironment = "FIVETOWERS_ADS_KEY";

// The defaults file merged with the override file (objects merge member by
// member, other values replace). A file that cannot be read or parsed is
// reported and left out, so the game still starts with what remains.
engine::Json LoadAdsConfig(const std::string& defaultsPath, const std::string& overridePath = "");

// The mediation SDK key: the environment variable when set, else the
// configuration's "sdkKey", else empty (the SDK is then never started).
std::string AdsSdkKey(const engine::Json& config);

}  // namespace platform
