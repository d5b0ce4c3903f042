// The attack control's cool-down and the footsteps, with the effects switch of the
// gameplay sound reaching the mover.
#include <gtest/gtest.h>

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "scenario/player/PlayerCourse.h"

using namespace course;

TEST(PlayerControls, TheAttackCoolsDownForOneSecondFromItsFirstTap) {
    PlayerCourse c(Station::Open);
    S_PlayerMoveController* mover = c.player.playerMove;
    c.Tap(c.player.attackButton);
    ASSERT_TRUE(mover->isAttack);
    const float first = engine::Time::time();
    c.world.Seconds(0.5f);
    c.Tap(c.player.attackButton);  // inside the cool-down: does not restart it
    ASSERT_TRUE(c.Until([&] { return !mover->isAttack; }));
    EXPECT_NEAR(engine::Time::time() - first, 1.0f, 0.05f);
    c.Tap(c.player.attackButton);
    EXPECT_TRUE(mover->isAttack);
}

TEST(PlayerControls, FootstepsFollowTheEffectsSwitch) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        PlayerCourse c(Station::Open);
        if (!effects) c.audio->SetSfx();  // the menu's switch
        EXPECT_EQ(c.player.playerMove->runSfx, effects);
        c.Stick({0, 1});
        int soundingFrames = 0;
        for (int i = 0; i < 150; ++i) {
            c.world.Frames(1);
            if (c.player.footsteps->isPlaying()) ++soundingFrames;
        }
        EXPECT_EQ(soundingFrames > 0, effects);
    }
}
