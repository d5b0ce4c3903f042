// Ledge climbs at the top of a jump and climbable walls, driven through the pad and the
// jump control.
#include <gtest/gtest.h>

#include "Scenes/GameLayers.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Player/S_PlayerController.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "scenario/player/PlayerCourse.h"

using namespace course;

namespace {

// Runs at the ledge ahead, jumps, and says whether the player ended up on top of it.
bool RunJumpAndClimb(PlayerCourse& c, float ledgeTop) {
    c.Stick({0, 1});
    c.world.Seconds(0.3f);
    c.Tap(c.player.jumpButton);
    const bool climbing = c.Until([&] { return c.player.playerMove->isClambing; }, 90);
    c.ReleaseStick();
    c.world.Seconds(1.5f);
    const bool onTop = c.Feet().y > ledgeTop - 0.01f && c.Feet().z > 4.0f;
    EXPECT_EQ(climbing, onTop) << "a climb, and only a climb, puts the player on top";
    return onTop;
}

}  // namespace

TEST(PlayerLedge, AJumpAtALedgeClimbsOntoIt) {
    PlayerCourse c(Station::Ledge);
    EXPECT_TRUE(RunJumpAndClimb(c, 4.6f));
    EXPECT_FALSE(c.player.playerMove->isClambing) << "the climb has ended";
}

TEST(PlayerLedge, ADeadZoneOnTheLedgeFaceIsNotClimbed) {
    PlayerCourse c(Station::DeadLedge);
    EXPECT_FALSE(RunJumpAndClimb(c, 4.6f));
}

TEST(PlayerLedge, ALedgeTopAtWorldHeightZeroIsNotClimbed) {
    // The same ledge as at the ledge station, 4.6 lower: its top is at height 0.
    PlayerCourse c(Station::ZeroLedge, -4.6f);
    EXPECT_FALSE(RunJumpAndClimb(c, 0.0f));
}

TEST(PlayerLedge, NoClimbWhileDisguisedButJumpsStillWork) {
    PlayerCourse c(Station::Ledge);
    c.player.playerMove->SetTransformObject(true);  // as the disguise does
    EXPECT_FALSE(RunJumpAndClimb(c, 4.6f));
    EXPECT_GT(c.gra(), -10.0f);
    c.Tap(c.player.jumpButton);
    EXPECT_TRUE(c.player.playerMove->isJumping);
}

TEST(PlayerLedge, NoClimbInAPipe) {
    for (bool pipe : {false, true}) {
        SCOPED_TRACE(pipe);
        PlayerCourse k(Station::Open);
        // A ledge low enough for a pipe's half jump.
        k.Box("LowLedge", {0.0f, 1.0f, 10.0f}, {10.0f, 2.0f, 14.0f}, GameLayers::Ground);
        k.player.playerMove->isInPipeline = pipe;  // configured pipe mode
        EXPECT_EQ(RunJumpAndClimb(k, 2.0f), !pipe);
    }
}

TEST(PlayerWall, PushingIntoAClimbableWallHangsOnItAndClimbs) {
    PlayerCourse c(Station::Wall);
    S_PlayerMoveController* mover = c.player.playerMove;
    c.Stick({0, 1});
    ASSERT_TRUE(c.Until([&] { return mover->isClamb; }, 120));
    EXPECT_TRUE(c.player.processing->isClambing) << "the run processing hears it";
    const float y0 = c.Feet().y;
    c.world.Seconds(0.5f);
    EXPECT_EQ(c.gra(), 0.0f) << "no gravity on the wall";
    EXPECT_NEAR(c.Feet().y - y0, 2.5f, 0.2f) << "5 units/s up the wall";
    c.ReleaseStick();
    const float y1 = c.Feet().y;
    c.world.Seconds(0.5f);
    EXPECT_NEAR(c.Feet().y, y1, 0.01f) << "hanging still";
}

TEST(PlayerWall, JumpingOffAWallBlocksStickingAgainUntilTheJumpEnds) {
    PlayerCourse c(Station::Wall);
    S_PlayerMoveController* mover = c.player.playerMove;
    S_PlayerController* steering = c.player.playerController;
    c.Stick({0, 1});
    ASSERT_TRUE(c.Until([&] { return mover->isClamb; }, 120));
    c.world.Seconds(0.3f);
    c.Tap(c.player.jumpButton);
    ASSERT_TRUE(mover->isJumping);
    EXPECT_FALSE(mover->isClamb);
    EXPECT_FALSE(steering->canClamb);
    // Still pushing into the wall all the way up and down again.
    bool touchedWall = false;
    ASSERT_TRUE(c.Until([&] {
        touchedWall = touchedWall || c.Feet().z > 1.5f;
        EXPECT_FALSE(mover->isClamb) << "no sticking during the jump";
        return !mover->isJumping;
    }));
    EXPECT_TRUE(touchedWall);
    ASSERT_TRUE(c.Until([&] { return mover->isClamb; }, 30)) << "once the jump is over it sticks";
}

TEST(PlayerWall, TheWallProbeRunsWhileSteeringIsOff) {
    // Close enough that the probe reaches the wall without a step.
    PlayerCourse c(Station::Wall, 0.0f, 2.1f);
    c.player.playerController->SetMove(false);  // a configured control's order
    c.world.Frames(2);
    EXPECT_TRUE(c.player.playerMove->isClamb);
    const float z = c.Feet().z;
    c.Stick({1, 0});
    c.world.Seconds(0.3f);
    EXPECT_FALSE(c.player.playerController->IsMoving());
    EXPECT_NEAR(c.Feet().z, z, 0.01f);
}
