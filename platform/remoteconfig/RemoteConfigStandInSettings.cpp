/*
 * Turns the "standIn" section into settings, one field at a time over the struct's own defaults,
 * so a bad entry costs only its own field. ReadSeconds gets the field by reference and leaves it
 * untouched unless the new value passes its checks.
 */
#include "platform/remoteconfig/RemoteConfigStandInSettings.h"

#include <algorithm>

#include "engine/core/Duration.h"
#include "engine/core/Log.h"

namespace platform {
namespace {

void ReadSeconds(const engine::Json& section, const char* name, double& value) {
    auto it = section.find(name);
    if (it == section.end()) return;
    // Beyond what a clock duration holds is refused too: it would be cast to one.
    if (!it->is_number() || it->get<double>() < 0 ||
        !engine::SecondsToDuration<std::chrono::steady_clock::duration>(it->get<double>())) {
        engine::LogError("remote config stand-in: \"{}\" must be a number of seconds, keeping {}",
                         name, value);
        return;
    }
    value = it->get<double>();
}

}  // namespace

RemoteConfigStandInSettings RemoteConfigStandInSettings::FromJson(const engine::Json& standIn) {
    RemoteConfigStandInSettings settings;
    if (!standIn.is_object()) return settings;
    if (auto it = standIn.find("dependencyStatus"); it != standIn.end()) {
        std::optional<DependencyStatus> status;
        if (it->is_string()) status = ParseDependencyStatus(it->get<std::string>());
        // An unknown name and a value that is not a string both leave `status` empty, so they
        // share the error branch.
        if (status) {
            settings.dependencyStatus = *status;
        } else {
            engine::LogError(
                "remote config stand-in: unknown \"dependencyStatus\" {}, keeping Available",
                engine::PrintableJson(*it));
        }
    }
    ReadSeconds(standIn, "latency", settings.latency);
    ReadSeconds(standIn, "fetchTimeout", settings.fetchTimeout);
    if (auto it = standIn.find("fetchFailureRate"); it != standIn.end()) {
        if (it->is_number()) {
            // A number out of range is clamped without a log: 1.5 becomes 1 and -0.2 becomes 0.
            settings.fetchFailureRate = std::clamp(it->get<double>(), 0.0, 1.0);
        } else {
            engine::LogError(
                "remote config stand-in: \"fetchFailureRate\" must be a number, keeping 0");
        }
    }
    // LoadRemoteConfigStandInSettings overwrites this afterwards, so the key counts only for those
    // who call FromJson directly.
    settings.source = engine::JsonValue<std::string>(standIn, "source", settings.source);
    return settings;
}

}  // namespace platform
