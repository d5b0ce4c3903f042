// The sim's watch on the player's boosters, from their own state: each kind counted as
// granted when it comes on, used when it acts, expired when it goes off.
#include <gtest/gtest.h>

#include "Scenes/autopilot/SimObjectWatch.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "support/GameFixture.h"

using game::GameFixture;

TEST(SimObjectWatch, ShieldAndJetpackAreCountedGrantedUsedAndExpiredPerKind) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_BoosterPlayer& b = *f.player.booster;
    SimObjectWatch watch;
    watch.Begin(&b, f.player.processing);
    auto frame = [&] {
        f.world.Frames(1);
        watch.Observe();
    };
    frame();

    b.TurnShield();
    frame();
    b.SetHpShield();  // a hit taken
    frame();
    b.SetHpShield();
    frame();
    b.ResetShield();
    frame();

    b.TurnBooster();  // engaged at once
    frame();
    b.RunBooster(false, false);
    frame();
    b.RunBooster(true, false);
    frame();
    b.ResetBooster();
    frame();

    const SimObjectCounts& c = watch.counts();
    struct Want {
        SimBoosterKind kind;
        int granted, used, expired;
    };
    for (const Want& w : {Want{SimBoosterKind::Shield, 1, 2, 1}, Want{SimBoosterKind::Jetpack, 1, 1, 1},
                          Want{SimBoosterKind::LowGravity, 0, 0, 0}, Want{SimBoosterKind::DoubleJump, 0, 0, 0}}) {
        SCOPED_TRACE(std::string(SimObjectCounts::NameOf(w.kind)));
        EXPECT_EQ(c.Of(w.kind).granted, w.granted);
        EXPECT_EQ(c.Of(w.kind).used, w.used);
        EXPECT_EQ(c.Of(w.kind).expired, w.expired);
    }
    EXPECT_EQ(c.arenaEntered, 0);
}
