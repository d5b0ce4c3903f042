#include "support/GameAdvertisements.h"

#include "API/Ads/Scripts/AdManager.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/ads/AdStandInSetup.h"
#include "platform/ads/AdsConfig.h"

namespace game {

AdManager* AddAdvertisements(GameFixture& f, bool off, bool refused) {
    engine::Json config = platform::LoadAdsConfig(engine::ContentPath("ads.json"));
    engine::Json& standIn = config["standIn"];
    standIn["fillRate"] = 1.0;
    standIn["clickRate"] = 0.0;
    standIn["earlyCloseRate"] = refused ? 1.0 : 0.0;
    standIn["displayFailureRate"] = 0.0;
    config["policy"]["IsUseAppOpenAd"] = false;
    platform::InstallAdStandIn(f.engine, config);
    f.engine.BeginBatch();
    AdManager* ads = f.engine.CreateObject("AdManager").AddComponent<AdManager>();
    ads->LoadSceneValues(config);
    f.engine.EndBatch();
    f.Until([ads] { return ads->IsRewardVideoAvailable(); }, 60 * 20);  // the first one loads
    // Set after the wait, so a rewarded advertisement is loaded even with advertisements off. The
    // manager and the popups hold separate flags, which have to agree.
    ads->curSetting.IsOffAds = off;
    f.popups->isOffAds = off;
    return ads;
}

}  // namespace game
