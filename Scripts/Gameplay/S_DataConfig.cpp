/*
 * Turns remote entries, which arrive as text, into values gameplay can use, and passes on the
 * advertising switch. The live component is reached through Ins, set in Awake.
 */
#include "Scripts/Gameplay/S_DataConfig.h"

#include <charconv>

#include "API/Ads/Scripts/AdManager.h"
#include "engine/core/Log.h"
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"

S_DataConfig* S_DataConfig::Ins = nullptr;

const std::string& S_DataConfig::getData(int id) const {
    return RemoteConfigManager::GetEntryData(id);
}

int S_DataConfig::getInt(int id, int fallback) const {
    const std::string& text = getData(id);
    int value = 0;
    // The whole text must be digits with an optional minus: "12" gives 12, while "12s" stops early
    // and yields the fallback.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
    engine::LogWarning("remote entry {} is not a number: '{}'; {} is kept", id, text, fallback);
    return fallback;
}

bool S_DataConfig::isOffAds() const {
    // With no advertising manager the answer is false.
    return AdManager::Ins && AdManager::Ins->IsOffAds();
}

void S_DataConfig::Awake() {
    Ins = this;
}

void S_DataConfig::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}
