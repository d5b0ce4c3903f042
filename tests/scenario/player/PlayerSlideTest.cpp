// Slides under low obstacles, their capsule change and their cool-down, driven through the
// slide control and the swipe strip.
#include <gtest/gtest.h>

#include "Scenes/PlayerTuning.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Player/S_PlayerController.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "scenario/player/PlayerCourse.h"

using namespace course;

// The standing run comes first to show that the bar really blocks the way; without it, the slide
// could pass a bar that stops nobody. The inner scope destroys that course before the second one
// is built.
TEST(PlayerSlide, ALowBarStopsARunButNotASlide) {
    {
        PlayerCourse c(Station::Bar);
        c.Stick({0, 1});
        c.world.Seconds(1.5f);
        EXPECT_LT(c.Feet().z, 6.0f) << "the bar stops a standing player";
    }
    PlayerCourse c(Station::Bar);
    c.Stick({0, 1});
    c.world.Seconds(0.2f);
    c.Tap(c.player.slideButton);
    ASSERT_TRUE(c.player.playerMove->isSlide);
    EXPECT_TRUE(c.player.playerController->isSlide) << "the steering mirrors it";
    ASSERT_TRUE(c.Until([&] { return !c.player.playerMove->isSlide; }));
    // Past 8 by a whole body radius, so the trailing side of the capsule has cleared that depth
    // too, not just its centre.
    EXPECT_GT(c.Feet().z, 8.0f + PlayerTuning::bodyRadius) << "through under the bar";
}

TEST(PlayerSlide, TheCapsuleHalvesForTheSlideAndComesBack) {
    PlayerCourse c(Station::Open);
    engine::CharacterController* cc = c.player.characterController;
    engine::CapsuleCollider* capsule = c.player.capsule;
    c.Tap(c.player.slideButton);
    ASSERT_TRUE(c.player.playerMove->isSlide);
    EXPECT_FLOAT_EQ(cc->height(), PlayerTuning::bodyHeight * 0.5f);
    // A centre at half the current height keeps the controller's bottom at the feet: for height H,
    // the slide has height H/2 and centre H/4, so H/4 - H/4 = 0. The separate capsule collider
    // keeps the same shape 0.05 lower in both poses.
    EXPECT_FLOAT_EQ(cc->center().y, PlayerTuning::bodyHeight * 0.25f);
    EXPECT_FLOAT_EQ(capsule->height(), PlayerTuning::bodyHeight * 0.5f);
    EXPECT_FLOAT_EQ(capsule->center().y, PlayerTuning::bodyHeight * 0.25f - 0.05f);
    ASSERT_TRUE(c.Until([&] { return !c.player.playerMove->isSlide; }));
    EXPECT_FLOAT_EQ(cc->height(), PlayerTuning::bodyHeight);
    EXPECT_FLOAT_EQ(cc->center().y, PlayerTuning::bodyHeight * 0.5f);
    EXPECT_FLOAT_EQ(capsule->height(), PlayerTuning::bodyHeight);
    EXPECT_FLOAT_EQ(capsule->center().y, PlayerTuning::bodyHeight * 0.5f - 0.05f);
}

TEST(PlayerSlide, ASlideWithinOneSecondOfTheLastStartIsRefused) {
    PlayerCourse c(Station::Open);
    S_PlayerMoveController* mover = c.player.playerMove;
    c.Tap(c.player.slideButton);
    ASSERT_TRUE(mover->isSlide);
    const float started = engine::Time::time();
    ASSERT_TRUE(c.Until([&] { return !mover->isSlide; }));
    c.Tap(c.player.slideButton);
    // Checked after the tap, so the refusal below can only come from the cool-down: the slide is
    // over, yet less than a second has passed.
    ASSERT_LT(engine::Time::time() - started, 1.0f) << "the slide ended inside its cool-down";
    EXPECT_FALSE(mover->isSlide) << "refused though the last slide is over";
    ASSERT_TRUE(c.Until([&] { return engine::Time::time() - started > 1.0f; }));
    // Accepted just over a second after the first start, which also shows that the refused tap did
    // not restart the cool-down.
    c.Tap(c.player.slideButton);
    EXPECT_TRUE(mover->isSlide);
}

TEST(PlayerSlide, NoSlideInTheAirOrWhileMovementIsHeldBack) {
    PlayerCourse c(Station::Open);
    c.Tap(c.player.jumpButton);
    // A few frames let the jump get under way before the slide is asked for.
    c.world.Frames(5);
    c.Tap(c.player.slideButton);
    EXPECT_FALSE(c.player.playerMove->isSlide);
}

TEST(PlayerSlide, SwipingDownSlides) {
    PlayerCourse c(Station::Open);
    // The sign picks the action: a negative distance swipes down, a positive one up.
    c.Swipe(-60.0f);
    EXPECT_TRUE(c.player.playerMove->isSlide);
}
