/*
 * Translates the service's status values to names and back, and keeps the one installed service.
 * The dependency names form a table indexed by the enum value, used in both directions. Current
 * and Install go through the engine's registry, so no pointer is held here.
 */
#include "platform/remoteconfig/RemoteConfig.h"

#include <array>
#include <cctype>

#include "engine/core/EngineServices.h"

namespace platform {
namespace {

// Must keep the order of DependencyStatus, since the index is cast to and from the enum.
constexpr std::array<std::string_view, 8> kDependencyNames = {
    "Available",
    "UnavailableDisabled",
    "UnavailableInvalid",
    "UnavailableMissing",
    "UnavailablePermission",
    "UnavailableUpdating",
    "UnavailableUpdaterequired",
    "UnavailableOther",
};

// std::tolower is undefined for negative values, hence the casts to unsigned char.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    const auto i = static_cast<size_t>(status);
    // A value outside the enum gets the last name instead of reading past the table.
    return i < kDependencyNames.size() ? kDependencyNames[i] : "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (size_t i = 0; i < kDependencyNames.size(); ++i)
        if (SameLetters(name, kDependencyNames[i])) return static_cast<DependencyStatus>(i);
    return std::nullopt;
}

std::string_view LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a value outside the enum.
    return "Failure";
}

// In the current engine's registry, so it goes with the engine.
RemoteConfig* RemoteConfig::Current() {
    return engine::EngineServices::Current().Find<RemoteConfig>();
}

RemoteConfig* RemoteConfig::Install(std::unique_ptr<RemoteConfig> service) {
    return engine::EngineServices::Current().Install(std::move(service));
}

}  // namespace platform
