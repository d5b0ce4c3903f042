/*
 * Runs a badge holder through both values of the ads policy switch and checks that its badge is
 * hidden when ads are off and shown when they are on.
 */
#include <gtest/gtest.h>

#include "API/Ads/Scripts/S_TurnAds.h"
#include "AdsTestWorld.h"

TEST_F(AdsTestWorld, AdBadgesFollowThePolicySwitchFromTheFirstFrame) {
    for (bool off : {false, true}) {
        SCOPED_TRACE(off);
        policy.IsOffAds = off;
        // Both passes share one fixture, so stored prefs and the static AdManager::Ins are cleared
        // before Make().
        engine::Prefs::DeleteAll();
        AdManager::Ins = nullptr;
        Make();
        engine::Engine& e = world.engine();
        e.BeginBatch();
        engine::Object& holder = e.CreateObject("TurnAds");
        engine::Object& badge = e.CreateObject("Badge");
        auto* turn = holder.AddComponent<S_TurnAds>();
        turn->iconAds = {&badge, nullptr};
        e.EndBatch();
        EXPECT_EQ(S_TurnAds::Ins, turn);
        EXPECT_TRUE(turn->IsOffAds()) << "off until the first frame";
        Frames(1);
        EXPECT_EQ(turn->IsOffAds(), off);
        EXPECT_EQ(badge.activeSelf(), !off);
    }
}
