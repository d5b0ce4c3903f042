// Jumps, the air jump of the double-jump booster, and the falling state, driven through
// the jump control and the movement pad.
#include <gtest/gtest.h>

#include "Scenes/GameLayers.h"
#include "Scenes/PlayerTuning.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "engine/physics/CharacterController.h"
#include "scenario/player/PlayerCourse.h"

using namespace course;

namespace {

// A tap on the jump control took a jump when it left the jump's start velocity behind
// (no physics step runs between the tap and the end of its frame).
bool JumpTaken(PlayerCourse& c, float force = PlayerTuning::jumpForce) {
    c.Tap(c.player.jumpButton);
    return c.gra() == force;
}

// Jumps taken by tapping at the top of each jump until one is refused.
int JumpsInARow(PlayerCourse& c) {
    int jumps = 0;
    while (jumps < 5 && JumpTaken(c)) {
        ++jumps;
        if (!c.Until([&] { return c.gra() < 0.0f; })) break;
    }
    return jumps;
}

}  // namespace

TEST(PlayerJump, OneJumpFromTheGroundWithoutTheBooster) {
    PlayerCourse c(Station::Open);
    EXPECT_EQ(JumpsInARow(c), 1);
    ASSERT_TRUE(c.UntilLanded());
    EXPECT_EQ(JumpsInARow(c), 1) << "landing gives the jump back";
}

TEST(PlayerJump, DoubleJumpGivesTwoJumpsFromTheGround) {
    PlayerCourse c(Station::Open);
    c.player.playerMove->SetDoubleJump(true);  // as the double-jump booster does
    EXPECT_EQ(JumpsInARow(c), 2);
    ASSERT_TRUE(c.UntilLanded());
    EXPECT_EQ(JumpsInARow(c), 2) << "landing restores both jumps";
}

TEST(PlayerJump, DoubleJumpGivesOneJumpAfterWalkingOffAnEdge) {
    PlayerCourse c(Station::Tower, 12.0f);
    c.player.playerMove->SetDoubleJump(true);
    c.Stick({0, 1});
    // Well clear of the block: the ground probe no longer reaches its edge.
    ASSERT_TRUE(c.Until([&] { return c.Feet().y < 10.5f; }));
    c.ReleaseStick();
    EXPECT_EQ(JumpsInARow(c), 1);
}

TEST(PlayerJump, NoJumpAfterWalkingOffAnEdgeWithoutTheBooster) {
    PlayerCourse c(Station::Tower, 12.0f);
    c.Stick({0, 1});
    ASSERT_TRUE(c.Until([&] { return c.Feet().y < 10.5f; }));
    EXPECT_EQ(JumpsInARow(c), 0);
}

TEST(PlayerJump, WalkingOffEntersTheFallingStateOnlyBelowMinusThirty) {
    PlayerCourse c(Station::Tower, 12.0f);
    S_PlayerMoveController* mover = c.player.playerMove;
    c.Stick({0, 1});
    float graWhenFalling = 0.0f;
    bool airborneBefore = false;
    ASSERT_TRUE(c.Until([&] {
        if (mover->isJumpDown) {
            graWhenFalling = c.gra();
            return true;
        }
        if (!c.player.characterController->isGrounded()) {
            airborneBefore = true;
            EXPECT_GE(c.gra(), -30.0f) << "not falling yet while above -30";
        }
        return false;
    }));
    EXPECT_TRUE(airborneBefore);
    EXPECT_LT(graWhenFalling, -30.0f);
    EXPECT_TRUE(c.player.processing->isJumpDown) << "the run processing hears it";
    ASSERT_TRUE(c.Until([&] { return !mover->isJumpDown; }));
    EXPECT_TRUE(c.player.characterController->isGrounded());
}

TEST(PlayerJump, AJumpFallsFromItsTop) {
    PlayerCourse c(Station::Open);
    S_PlayerMoveController* mover = c.player.playerMove;
    ASSERT_TRUE(JumpTaken(c));
    EXPECT_TRUE(mover->isJumping);
    EXPECT_TRUE(c.player.processing->isJumping);
    ASSERT_TRUE(c.Until([&] { return mover->isJumpDown; }));
    EXPECT_LT(c.gra(), 0.0f);
    EXPECT_GT(c.gra(), -2.0f * PlayerTuning::gravityScale) << "as soon as it goes down";
    ASSERT_TRUE(c.UntilLanded());
    EXPECT_FALSE(mover->isJumpDown);
    EXPECT_FALSE(c.player.processing->isJumping);
}

TEST(PlayerJump, PipeJumpsHaveHalfTheForce) {
    PlayerCourse c(Station::Open);
    c.player.playerMove->isInPipeline = true;  // configured pipe mode
    EXPECT_TRUE(JumpTaken(c, PlayerTuning::jumpForce * 0.5f));
}

TEST(PlayerJump, RefusedWhileSlidingUnlessAnAirJumpIsLeft) {
    for (bool doubleJump : {false, true}) {
        SCOPED_TRACE(doubleJump);
        PlayerCourse c(Station::Open);
        c.player.playerMove->SetDoubleJump(doubleJump);
        c.Stick({0, 1});
        c.world.Seconds(0.2f);
        c.Tap(c.player.slideButton);
        ASSERT_TRUE(c.player.playerMove->isSlide);
        EXPECT_EQ(JumpTaken(c), doubleJump);
    }
}

TEST(PlayerJump, NoJumpWhileMovementIsHeldBack) {
    PlayerCourse c(Station::Open);
    c.hub->SetPlayerAbleToMove(false);
    EXPECT_FALSE(JumpTaken(c));
    c.hub->SetPlayerAbleToMove(true);
    EXPECT_TRUE(JumpTaken(c));
}

TEST(PlayerJump, SwipingUpJumpsOnce) {
    PlayerCourse c(Station::Open);
    c.Swipe(60.0f);
    EXPECT_TRUE(c.player.playerMove->isJumping);
    EXPECT_GT(c.gra(), 0.0f);
}
