#pragma once
// The game's tunable values: 19 entries with a shipped default, a cached copy
// from the last fetch (preference "RemoteConfigData_" + key) and possibly a
// newer value from the remote-configuration service. Once the advertising side
// allows it, the manager starts analytics and the service, fetches once,
// caches what came and announces completion (OnFetchComplete).
// One lives for the whole run: the first to wake registers in Ins and keeps its
// root across scene loads; a later one removes its own root.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "API/RemoteConfig/Scripts/RemoteConfigData.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Routine.h"
#include "platform/remoteconfig/RemoteConfig.h"

class RemoteConfigManager : public engine::Component {
public:
    // The current engine's.
    static engine::InstanceSlot<RemoteConfigManager> Ins;

    // Raised once, when the fetch has completed and the entries are updated.
    std::vector<std::function<void()>> OnFetchComplete;
    // The entries in the fixed order consumers index. Filled from the shipped
    // list when the component is made; scene assembly may replace them before Awake.
    std::vector<RemoteConfigData> RemoteData;
    // The defaults handed to the service (SetDefault adds one more before the hand-over).
    platform::RemoteConfigDefaultsMap defaults;
    // What the start-up waits for before it checks the service's dependencies:
    // by default, the advertising manager exists and has raised CanInitServices.
    std::function<bool()> canInitServices;

    RemoteConfigManager();

    bool IsFetchComplete() const { return isFetchComplete; }
    // A failed fetch completes too (the cached values stand): why it failed, else empty.
    const std::string& FetchFailure() const { return fetchFailure; }
    // A fetch was asked for and has not ended yet.
    bool IsFetching() const { return fetching; }
    void SetDefault(std::string key, platform::RemoteConfigValue value);

    // The live manager's entries, or the shipped list while none is alive.
    static const std::vector<RemoteConfigData>& GetRemoteData();
    // The text of entry `index` of that list; empty (and logged) when out of range.
    static const std::string& GetEntryData(int index);
    // The service's current text for a key (carriage returns kept); empty without a service.
    static std::string GetRemoteString(const std::string& key);
    // Preference key of an entry's cached value.
    static std::string CacheKey(std::string_view key);
    // The key prefix the service keys are built from (the advertising manager's remote key).
    static std::string RemoteKey();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadCache();
    void UpdateEntries();
    void Complete();
    void BuildDefaults();
    engine::Routine Ie_Start();
    engine::Routine Ie_InitDefaults();
    void OnDependencies(platform::DependencyStatus status);
    void OnDefaultsSet();
    void OnFetched();

    bool isFetchComplete = false;
    std::string fetchFailure;
    bool fetching = false;
    bool registered = false;
};
