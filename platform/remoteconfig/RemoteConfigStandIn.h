#pragma once
// Local stand-in for the remote-configuration service. Values are kept as
// text, as a real service keeps them, and converted by the typed getters.
// A fetch reads the configured source (a JSON file at once, a loopback URL on a
// worker thread, so no frame waits for the network) and answers on the main
// thread from Pump, after the configured latency; activation makes the fetched values
// current and, when a file is given, keeps them for the next run.
#include <cstdint>
#include <future>
#include <memory>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "platform/remoteconfig/HandOverQueue.h"
#include "platform/remoteconfig/LoopbackHttp.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/remoteconfig/RemoteConfigStandInSettings.h"

namespace platform {

class RemoteConfigStandIn final : public RemoteConfig {
public:
    using Clock = HandOverQueue::Clock;
    using Values = std::map<std::string, std::string, std::less<>>;

    // `clock`: seconds on a clock the game's time scale does not stop.
    // `activatedPath`: where activated values are kept between runs; empty: nowhere.
    RemoteConfigStandIn(RemoteConfigStandInSettings settings, Clock clock, std::uint64_t seed,
                        std::string activatedPath = "");

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const RemoteConfigDefaultsMap& defaults, std::function<void()> done) override;
    void Fetch(double cacheExpirationSeconds, std::function<void()> done) override;
    LastFetchStatus GetLastFetchStatus() const override { return lastFetchStatus; }
    std::string GetLastFetchError() const override { return lastFetchError; }
    void Activate(std::function<void(bool)> done) override;

    bool GetBoolean(std::string_view key) const override;
    std::int64_t GetLong(std::string_view key) const override;
    double GetDouble(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;

    void Pump() override { queue.Pump(); }

    const RemoteConfigStandInSettings& Settings() const { return settings; }
    int FetchCount() const { return fetchCount; }
    const Values& Defaults() const { return defaults; }
    const Values& Activated() const { return activated; }

    // The text a JSON value is kept as: strings as they are, other values as JSON.
    static std::string ValueText(const engine::Json& value);
    static std::string ValueText(const RemoteConfigValue& value);
    // Conversions of the getters, from a value's text.
    static bool TextToBool(std::string_view text);
    static std::int64_t TextToLong(std::string_view text);
    static double TextToDouble(std::string_view text);

private:
    // The values a fetch brought, or why it brought none.
    struct FetchOutcome {
        std::optional<Values> values;
        std::string error;
    };
    using PendingAnswer = std::shared_ptr<std::future<HttpResponse>>;

    const std::string* Find(std::string_view key) const;
    // The values of a document from `source`, or why there are none (logged).
    static FetchOutcome ValuesOf(const std::optional<engine::Json>& document,
                                 const std::string& source);
    // Reads a file source, or refuses an address that cannot be fetched.
    FetchOutcome ReadSource();
    // Waits, a frame at a time, for the loopback answer, then completes the fetch.
    void AwaitAnswer(PendingAnswer answer, std::function<void()> done, double delay);
    void Complete(FetchOutcome outcome, const std::function<void()>& done);
    void LoadActivated();
    void SaveActivated() const;

    RemoteConfigStandInSettings settings;
    HandOverQueue queue;
    engine::RandomGenerator random;
    std::string activatedPath;
    Values defaults;
    Values activated;
    std::optional<Values> fetched;
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    std::string lastFetchError;
    std::optional<double> lastSuccessAt;
    bool fetching = false;
    int fetchCount = 0;
};

}  // namespace platform
