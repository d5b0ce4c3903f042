#pragma once
// The remote-configuration service the game talks to: a dependency check,
// defaults, one fetch, activation and typed reads by key. Every asynchronous
// answer arrives on the main thread from Pump, in a later frame than the call.
// One is installed for the run (the app installs the configured stand-in;
// tests install their own); the game reaches it through Current().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);
// Accepts the names DependencyStatusName gives, in any letter case.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

enum class LastFetchStatus { Success, Failure, Pending };

std::string_view LastFetchStatusName(LastFetchStatus status);

// A default handed to the service.
using RemoteConfigValue = std::variant<bool, std::int64_t, double, std::string>;
using RemoteConfigDefaultsMap = std::map<std::string, RemoteConfigValue, std::less<>>;

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetDefaults(const RemoteConfigDefaultsMap& defaults,
                             std::function<void()> done) = 0;
    // Fetches the remote values; `done` runs when the fetch ended, whatever its
    // outcome (GetLastFetchStatus tells). Values fetched less than
    // `cacheExpirationSeconds` ago are reused instead.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void()> done) = 0;
    virtual LastFetchStatus GetLastFetchStatus() const = 0;
    // Why the last fetch failed, for reports; empty when it did not or nobody knows.
    virtual std::string GetLastFetchError() const { return {}; }
    // Makes the fetched values the ones the getters answer; `done(changed)`.
    virtual void Activate(std::function<void(bool)> done) = 0;

    // The activated value of the key, else its default, else false / 0 / 0.0 / "".
    virtual bool GetBoolean(std::string_view key) const = 0;
    virtual std::int64_t GetLong(std::string_view key) const = 0;
    virtual double GetDouble(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;

    // Hands over the answers that are due. Called once per frame on the main thread.
    virtual void Pump() = 0;

    static RemoteConfig* Current();
    // Replaces the installed service (nullptr uninstalls); returns it.
    static RemoteConfig* Install(std::unique_ptr<RemoteConfig> service);
};

}  // namespace platform
