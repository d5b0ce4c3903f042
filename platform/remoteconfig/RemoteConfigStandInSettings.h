#pragma once
// How the stand-in remote-configuration service behaves, read from the
// "standIn" section of the remote-configuration file. Anything missing or
// malformed keeps its default (a malformed value is logged).
#include <string>

#include "engine/core/Json.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace platform {

struct RemoteConfigStandInSettings {
    // What the dependency check answers ("dependencyStatus": a status name).
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // Seconds from a fetch to its answer ("latency").
    double latency = 0.5;
    // Seconds a loopback fetch may take before it fails ("fetchTimeout").
    double fetchTimeout = 2.0;
    // Chance that a fetch fails although its source answered ("fetchFailureRate").
    double fetchFailureRate = 0.0;
    // Where fetches read the remote values: a JSON file path or an http://
    // loopback URL whose document holds them under "values". Empty: every fetch fails.
    std::string source;

    static RemoteConfigStandInSettings FromJson(const engine::Json& standIn);
};

}  // namespace platform
