#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"

#include "API/RemoteConfig/Scripts/RemoteConfigDefaults.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

RemoteConfigManager* RemoteConfigManager::Ins = nullptr;

RemoteConfigManager::RemoteConfigManager() : RemoteData(RemoteConfigDefaults::Entries()) {}

void RemoteConfigManager::SetDefault(std::string key, platform::RemoteConfigValue value) {
    defaults.insert_or_assign(std::move(key), std::move(value));
}

const std::vector<RemoteConfigData>& RemoteConfigManager::GetRemoteData() {
    return Ins ? Ins->RemoteData : RemoteConfigDefaults::Entries();
}

const std::string& RemoteConfigManager::GetEntryData(int index) {
    static const std::string empty;
    const auto& list = GetRemoteData();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::LogError("remote config: no entry {} (the list holds {})", index, list.size());
        return empty;
    }
    return list[index].Data;
}

std::string RemoteConfigManager::GetRemoteString(const std::string& key) {
    platform::RemoteConfig* service = platform::RemoteConfig::Current();
    return service ? service->GetString(key) : std::string();
}

std::string RemoteConfigManager::CacheKey(std::string_view key) {
    std::string out = "RemoteConfigData_";
    out += key;
    return out;
}

std::string RemoteConfigManager::RemoteKey() {
    return "test_android";
}

void RemoteConfigManager::Awake() {
    if (Ins && Ins != this) {
        engine::Object* root = &gameObject();
        while (root->transform().parent()) root = &root->transform().parent()->gameObject();
        engine::Object::Destroy(root);
        return;
    }
    Ins = this;
    registered = true;
    engine::Object* root = &gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    engine::Object::DontDestroyOnLoad(root);
}

void RemoteConfigManager::OnDestroy() {
    if (registered && Ins == this) Ins = nullptr;
}

void RemoteConfigManager::LoadCache() {}
void RemoteConfigManager::UpdateEntries() {}
void RemoteConfigManager::Complete() {}
void RemoteConfigManager::BuildDefaults() {}
engine::Routine RemoteConfigManager::Ie_Start() {
    co_return;
}
void RemoteConfigManager::OnDependencies(platform::DependencyStatus) {}
void RemoteConfigManager::OnDefaultsSet() {}
void RemoteConfigManager::OnFetched() {}
