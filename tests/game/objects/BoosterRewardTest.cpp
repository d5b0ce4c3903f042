// The HUD booster offers against the advertisement stand-in: a paid-out reward grants
// the booster, one closed early grants nothing and opens the reward-failed notice.
#include <gtest/gtest.h>

#include <algorithm>

#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "tests/game/ads/AdsTestWorld.h"

namespace {

// Asks for the shield through its HUD offer and reports whether it was granted and
// whether the failure notice was opened.
std::pair<bool, bool> AskShield(engine::testing::TestWorld& world) {
    auto* popups = world.Create("Popups").AddComponent<S_PopupManager>();
    auto* booster = world.Create("Player").AddComponent<S_BoosterPlayer>();
    booster->Btn_Rw_Shield();
    world.RealSeconds(7.0f);
    const bool failed = std::any_of(popups->calls.begin(), popups->calls.end(),
                                    [](const S_PopupManager::Call& c) { return c.operation == "ShowRwFail"; });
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
