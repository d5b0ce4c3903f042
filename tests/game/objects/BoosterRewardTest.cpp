// The HUD booster offers against the advertisement stand-in: a paid-out reward grants
// the booster, one closed early grants nothing and opens the reward-failed notice.
#include <gtest/gtest.h>

#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "tests/game/ads/AdsTestWorld.h"

namespace {

// Asks for the shield through its HUD offer and reports whether it was granted and
// whether the failure notice was opened.
std::pair<bool, bool> AskShield(engine::testing::TestWorld& world) {
    auto* popups = world.Create("Popups").AddComponent<S_PopupManager>();
    popups->NoAds = world.Create("NoAdsNotice").AddComponent<engine::Text>();
    popups->NoAds->gameObject().SetActive(false);
    auto* booster = world.Create("Player").AddComponent<S_BoosterPlayer>();
    booster->Btn_Rw_Shield();
    // The notice shows for a few seconds, then fades away: watch for it as it goes.
    bool failed = false;
    for (int step = 0; step < 70; ++step) {
        world.RealSeconds(0.1f);
        failed = failed || popups->NoAds->gameObject().activeSelf();
    }
    return {booster->IsTurnShield(), failed};
}

}  // namespace

TEST_F(AdsTestWorld, AShieldOfferGrantsTheShieldWhenTheRewardPaysOut) {
    Started();
    EXPECT_EQ(AskShield(world), std::make_pair(true, false));
    EXPECT_TRUE(log.Has("show_rewarded_ads use_shield_lv0_map1"));
}

TEST_F(AdsTestWorld, AShieldOfferClosedEarlyGrantsNothingAndSaysSo) {
    standIn["rewarded"] = {{"earlyCloseRate", 1}};
    Started();
    EXPECT_EQ(AskShield(world), std::make_pair(false, true));
}
