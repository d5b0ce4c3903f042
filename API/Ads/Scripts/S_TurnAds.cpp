/*
 * Reads the policy's switch once, in Start, and sets the badges from it; later policy changes are
 * not followed here.
 */
#include "API/Ads/Scripts/S_TurnAds.h"

#include "API/Ads/Scripts/AdManager.h"

S_TurnAds* S_TurnAds::Ins = nullptr;

void S_TurnAds::Awake() {
    Ins = this;
}

void S_TurnAds::Start() {
    isOffAds = AdManager::Ins ? AdManager::Ins->IsOffAds() : true;
    for (engine::Object* icon : iconAds)
        if (icon) icon->SetActive(!isOffAds);
}

void S_TurnAds::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}
