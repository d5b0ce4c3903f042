/*
 * Brings the configuration entries from shipped defaults through cached values to fetched ones,
 * then tells subscribers. Awake starts a chain in which each step launches the next: load the
 * cache, wait for the ads side, check dependencies, set defaults, fetch, activate, complete. Most
 * links are service callbacks, which hold a Ref and do nothing once the manager is gone.
 * RemoteData is the working copy readers index, and each update is also written to the preferences
 * for the next run.
 */
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "API/Ads/Scripts/AdManager.h"
#include "API/Common/MyAPIExtention.h"
#include "API/Common/ServiceInstance.h"
#include "API/Common/StaticClass.h"
#include "API/RemoteConfig/Scripts/RemoteConfigDefaults.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "platform/analytics/Analytics.h"
#include "engine/core/Text.h"

engine::InstanceSlot<RemoteConfigManager> RemoteConfigManager::Ins;

namespace {

// AlarmManager compares the notification text with the same value, so the two must change
// together.
constexpr const char* kAbsent = "O";
constexpr double kSessionTimeoutSeconds = 30 * 60;

using engine::TrimBlanks;

// A default text as the entry's type; a text that does not read is logged and gives 0 / false.
bool ParseBool(const RemoteConfigData& entry) {
    const std::optional<bool> value = engine::ReadBoolWord(entry.Data);
    if (!value)
        engine::LogError("remote config: {} default \"{}\" is not True or False", entry.Key,
                         engine::PrintableText(entry.Data));
    return value.value_or(false);
}

std::int32_t ParseInt(const RemoteConfigData& entry) {
    std::string_view t = TrimBlanks(entry.Data);
    // from_chars does not accept a leading plus sign, so one is removed: "+5" reads as 5.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be used up: "5x" stops early and is refused, and 3000000000 is out of
    // range for 32 bits.
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) {
        engine::LogError("remote config: {} default \"{}\" is not a whole number", entry.Key,
                         engine::PrintableText(entry.Data));
        return 0;
    }
    return value;
}

// strtof needs a terminated string, which a view does not promise, hence the copy. It also accepts
// "inf" and "nan", which the isfinite test turns away.
float ParseFloat(const RemoteConfigData& entry) {
    const std::string t(TrimBlanks(entry.Data));
    char* end = nullptr;
    const float value = std::strtof(t.c_str(), &end);
    if (t.empty() || end != t.c_str() + t.size() || !std::isfinite(value)) {
        engine::LogError("remote config: {} default \"{}\" is not a number", entry.Key,
                         engine::PrintableText(entry.Data));
        return 0.0f;
    }
    return value;
}

// Shortest text that reads back as the same float ("60", "1.5").
std::string FloatText(float value) {
    return fmt::format("{}", value);
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Copies the process-wide list, so fetched values stay in this manager. Once it is gone,
// GetRemoteData returns the shipped values again.
RemoteConfigManager::RemoteConfigManager() : RemoteData(RemoteConfigDefaults::Entries()) {}

// A later value for the same key replaces the earlier. BuildDefaults writes into the same map, so
// for keys it also sets, its value wins.
void RemoteConfigManager::SetDefault(std::string key, platform::RemoteConfigValue value) {
    defaults.insert_or_assign(std::move(key), std::move(value));
}

const std::vector<RemoteConfigData>& RemoteConfigManager::GetRemoteData() {
    return Ins ? Ins->RemoteData : RemoteConfigDefaults::Entries();
}

const std::string& RemoteConfigManager::GetEntryData(int index) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    const auto& list = GetRemoteData();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::LogError("remote config: no entry {} (the list holds {})", index, list.size());
        return empty;
    }
    return list[index].Data;
}

// Returns the service's text unprocessed; callers that want carriage returns gone pass it through
// CheckCorrect. Without a service it is empty.
std::string RemoteConfigManager::GetRemoteString(const std::string& key) {
    platform::RemoteConfig* service = platform::RemoteConfig::Current();
    return service ? service->GetString(key) : std::string();
}

std::string RemoteConfigManager::CacheKey(std::string_view key) {
    std::string out = "RemoteConfigData_";
    out += key;
    return out;
}

// The result changes once AdManager registers. BuildDefaults and the later reads have to see the
// same key, so Ie_InitDefaults waits before building the defaults.
std::string RemoteConfigManager::RemoteKey() {
    return AdManager::Ins ? AdManager::Ins->GetKey() : std::string("test_android");
}

void RemoteConfigManager::Awake() {
    if (!RegisterServiceInstance(this, Ins)) return;
    registered = true;
    StartRoutine(Ie_Start());
}

void RemoteConfigManager::OnDestroy() {
    if (registered && Ins == this) Ins = nullptr;
}

// The entry's current text serves as the fallback, so an uncached entry keeps its shipped value:
// with "60" shipped and 45 cached the entry becomes "45". Numbers and booleans are rewritten in
// their standard form on the way, and a default that does not parse becomes 0 or False.
void RemoteConfigManager::LoadCache() {
    for (auto& entry : RemoteData) {
        const std::string key = CacheKey(entry.Key);
        switch (entry.DataType) {
            case RemoteConfigDataType::Bool:
                // A cached number other than 1 counts as False. UpdateEntries writes 1 or 0.
                entry.Data = BoolText(engine::Prefs::GetInt(key, ParseBool(entry) ? 1 : 0) == 1);
                break;
            case RemoteConfigDataType::Int:
                entry.Data = std::to_string(engine::Prefs::GetInt(key, ParseInt(entry)));
                break;
            case RemoteConfigDataType::Float:
                entry.Data = FloatText(engine::Prefs::GetFloat(key, ParseFloat(entry)));
                break;
            case RemoteConfigDataType::String:
                // The cache keeps texts as received; consumers never see carriage returns.
                entry.Data =
                    MyAPIExtention::CheckCorrect(engine::Prefs::GetString(key, entry.Data));
                break;
        }
    }
}

engine::Routine RemoteConfigManager::Ie_Start() {
    // Comes before the wait, so readers get the last run's values while the services are still
    // starting.
    LoadCache();
    // When canInitServices is set, its answer replaces the test on AdManager entirely.
    auto ready = [this] {
        if (canInitServices) return canInitServices();
        return AdManager::Ins != nullptr && AdManager::Ins->CanInitServices;
    };
    co_await engine::WaitUntil(ready);
    platform::RemoteConfig* service = platform::RemoteConfig::Current();
    if (!service) {
        // The chain ends here: Complete is not reached, so OnFetchComplete actions do not run.
        engine::LogError("RemoteConfig: no remote-configuration service, nothing is fetched");
        co_return;
    }
    engine::Ref<RemoteConfigManager> self(this);
    service->CheckAndFixDependencies([self](platform::DependencyStatus status) {
        if (RemoteConfigManager* m = self.get()) m->OnDependencies(status);
    });
}

void RemoteConfigManager::OnDependencies(platform::DependencyStatus status) {
    // An unresolved dependency also ends the chain, leaving the entries as LoadCache set them.
    if (status != platform::DependencyStatus::Available) {
        engine::LogError("Could not resolve all remote configuration dependencies: {}",
                         platform::DependencyStatusName(status));
        return;
    }
    engine::Log("RemoteConfig: dependencies available");
    // Analytics is optional; without it the configuration steps still go on.
    if (platform::Analytics* analytics = platform::Analytics::Current()) {
        engine::Log("RemoteConfig: starting analytics");
        analytics->SetAnalyticsCollectionEnabled(true);
        analytics->SetUserProperty(platform::kUserPropertySignUpMethod, "Google");
        analytics->SetSessionTimeoutDuration(kSessionTimeoutSeconds);
    }
    engine::Log("WaitAds");
    StartRoutine(Ie_InitDefaults());
}

engine::Routine RemoteConfigManager::Ie_InitDefaults() {
    // Asks less than the wait in Ie_Start: AdManager has to exist, but its CanInitServices is not
    // consulted.
    auto adsExist = [this] {
        if (canInitServices) return canInitServices();
        return AdManager::Ins != nullptr;
    };
    co_await engine::WaitUntil(adsExist);
    engine::Log("InitDefault");
    BuildDefaults();
    engine::Log("SetDefaultData");
    platform::RemoteConfig* service = platform::RemoteConfig::Current();
    if (!service) co_return;
    engine::Ref<RemoteConfigManager> self(this);
    service->SetDefaults(defaults, [self] {
        if (RemoteConfigManager* m = self.get()) m->OnDefaultsSet();
    });
}

// Needs LoadCache to have run, because the entries are passed on as they stand. A time_load cached
// as 8 is therefore given as the default "8", not as the shipped "5".
void RemoteConfigManager::BuildDefaults() {
    const std::string key = RemoteKey();
    defaults.insert_or_assign(
        key, std::string(engine::Prefs::GetString(StaticClass::ADS_SETTING, kAbsent)));
    defaults.insert_or_assign(key + "_more_game_link", StaticClass::MoreGameLink());
    defaults.insert_or_assign(key + "_notification_setting", std::string(kAbsent));
    for (const auto& entry : RemoteData) defaults.insert_or_assign(entry.Key, entry.Data);
}

void RemoteConfigManager::OnDefaultsSet() {
    engine::Log("EndInitDefaultData");
    engine::Log("StartFetchData");
    platform::RemoteConfig* service = platform::RemoteConfig::Current();
    if (!service) return;
    engine::Ref<RemoteConfigManager> self(this);
    // Set before the request, so that a callback running at once finds it set and Complete can
    // clear it.
    fetching = true;
    service->Fetch(0.0, [self] {
        if (RemoteConfigManager* m = self.get()) m->OnFetched();
    });
}

void RemoteConfigManager::OnFetched() {
    platform::RemoteConfig* service = platform::RemoteConfig::Current();
    if (!service) return;
    const platform::LastFetchStatus status = service->GetLastFetchStatus();
    if (status != platform::LastFetchStatus::Success) {
        fetchFailure = service->GetLastFetchError();
        // Gives fetchFailure some text even when the service has no error message.
        if (fetchFailure.empty()) fetchFailure = platform::LastFetchStatusName(status);
        engine::Log("RemoteConfig: fetch ended {}, keeping the current values",
                    platform::LastFetchStatusName(status));
        // A failed fetch still completes, so subscribers waiting for the configuration are not
        // left hanging.
        Complete();
        return;
    }
    engine::Ref<RemoteConfigManager> self(this);
    // The flag passed in is ignored: Complete runs whatever the activation reports.
    service->Activate([self](bool) {
        if (RemoteConfigManager* m = self.get()) m->Complete();
    });
}

// Stores each value under its CacheKey with the preference type LoadCache reads, so the two
// switches must stay matched. Runs after a failed fetch too, then with whatever values the service
// holds.
void RemoteConfigManager::UpdateEntries() {
    platform::RemoteConfig* service = platform::RemoteConfig::Current();
    if (!service) return;
    for (auto& entry : RemoteData) {
        const std::string key = CacheKey(entry.Key);
        switch (entry.DataType) {
            case RemoteConfigDataType::Bool: {
                const bool value = service->GetBoolean(entry.Key);
                engine::Prefs::SetInt(key, value ? 1 : 0);
                entry.Data = BoolText(value);
                break;
            }
            case RemoteConfigDataType::Int: {
                // Held as a 32-bit int: larger values keep their low 32 bits.
                const auto value = static_cast<std::int32_t>(
                    static_cast<std::uint32_t>(service->GetLong(entry.Key)));
                // 4294967301, which is 2^32 + 5, arrives here as 5, and the cache and the entry
                // get that same number.
                engine::Prefs::SetInt(key, value);
                entry.Data = std::to_string(value);
                break;
            }
            case RemoteConfigDataType::Float: {
                const auto value = static_cast<float>(service->GetDouble(entry.Key));
                engine::Prefs::SetFloat(key, value);
                entry.Data = FloatText(value);
                break;
            }
            case RemoteConfigDataType::String: {
                const std::string value = service->GetString(entry.Key);
                // The cache gets the text as received and the entry gets the CheckCorrect form, as
                // in LoadCache.
                engine::Prefs::SetString(key, value);
                entry.Data = MyAPIExtention::CheckCorrect(value);
                break;
            }
        }
    }
    const std::string link =
        MyAPIExtention::CheckCorrect(service->GetString(RemoteKey() + "_more_game_link"));
    // An empty text leaves the link already held in place.
    if (!link.empty()) StaticClass::MoreGameLink(link);
}

void RemoteConfigManager::Complete() {
    // Entries are updated before the flag is set and before actions run, so a subscriber already
    // reads the new values.
    UpdateEntries();
    isFetchComplete = true;
    fetching = false;
    engine::Log("RemoteConfig: fetch complete");
    // A copy: a subscriber may subscribe another action while it runs.
    const auto actions = OnFetchComplete;
    // Runs over the copy, so an action added meanwhile is not called in this round.
    for (const auto& action : actions)
        if (action) action();
}
