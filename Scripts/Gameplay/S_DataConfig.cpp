#include "Scripts/Gameplay/S_DataConfig.h"

#include "API/Ads/Scripts/AdManager.h"
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"

S_DataConfig* S_DataConfig::Ins = nullptr;

const std::string& S_DataConfig::getData(int id) const {
    return RemoteConfigManager::GetEntryData(id);
}

bool S_DataConfig::isOffAds() const {
    return AdManager::Ins && AdManager::Ins->IsOffAds();
}

void S_DataConfig::Awake() {
    Ins = this;
}

void S_DataConfig::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}
