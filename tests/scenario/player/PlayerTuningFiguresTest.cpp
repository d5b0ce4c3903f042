// The figures level design builds on (see Scenes/PlayerTuning.h), measured on the real
// prefab driven through its controls. A change of tuning that moves one of them shows here.
#include <gtest/gtest.h>

#include <algorithm>

#include "Scenes/GameLayers.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Gameplay/Items/S_FlyPlayer.h"
#include "engine/physics/CharacterController.h"
#include "scenario/player/PlayerCourse.h"

using namespace course;

namespace {

// Highest feet above the start while the predicate holds.
template <class P>
float Apex(PlayerCourse& c, P until, int budget = 600) {
    // The height is relative to the feet at the call, so a caller already in the air gets only the
    // rise still to come.
    const float start = c.Feet().y;
    float top = start;
    // The predicate is tested before each frame. Running out of budget ends the loop without a
    // failure, and the best height so far is returned.
    for (int i = 0; i < budget && !until(); ++i) {
        c.world.Frames(1);
        top = std::max(top, c.Feet().y);
    }
    return top - start;
}

}  // namespace

TEST(PlayerTuningFigures, GroundSpeedAtFullStick) {
    PlayerCourse c(Station::Open);
    c.Stick({0, 1});
    // Half a second of running comes first, so the measured second holds no start from rest and
    // its distance in units reads directly as speed.
    c.world.Seconds(0.5f);
    const float z0 = c.Feet().z;
    c.world.Seconds(1.0f);
    EXPECT_NEAR(c.Feet().z - z0, 8.5f, 0.2f);
}

TEST(PlayerTuningFigures, JumpHeightFromStanding) {
    PlayerCourse c(Station::Open);
    c.Tap(c.player.jumpButton);
    // Stopping at -10 rather than at zero puts the end well into the fall, with the top already
    // passed.
    EXPECT_NEAR(Apex(c, [&] { return c.gra() < -10.0f; }), 3.0f, 0.15f);
}

TEST(PlayerTuningFigures, JumpLengthAtFullSpeed) {
    PlayerCourse c(Station::Open);
    c.Stick({0, 1});
    c.world.Seconds(0.5f);
    c.Tap(c.player.jumpButton);
    const float takeOff = c.Feet().z;
    ASSERT_TRUE(c.UntilLanded());
    EXPECT_NEAR(c.Feet().z - takeOff, 6.4f, 0.3f);
}

TEST(PlayerTuningFigures, DoubleJumpTakenAtTheTop) {
    PlayerCourse c(Station::Open);
    c.player.playerMove->SetDoubleJump(true);  // as the double-jump booster does
    const float ground = c.Feet().y;
    c.Tap(c.player.jumpButton);
    // The sign change of gra() marks the top of the first jump. From there the second adds about
    // 3.25 to the 3.0 of a standing jump, which makes 6.25.
    ASSERT_TRUE(c.Until([&] { return c.gra() < 0.0f; }));
    c.Tap(c.player.jumpButton);
    const float top = c.Feet().y + Apex(c, [&] { return c.gra() < -10.0f; });
    EXPECT_NEAR(top - ground, 6.25f, 0.2f);
}

TEST(PlayerTuningFigures, HighestLedgeClimbed) {
    struct Case {
        float top;
        bool climbed;
    };
    // The last two cases bracket the limit: 5.0 is climbed and 5.2 is not. Each case gets a fresh
    // course, so no ledge is left over from the one before.
    for (const Case k : {Case{4.0f, true}, Case{5.0f, true}, Case{5.2f, false}}) {
        SCOPED_TRACE(k.top);
        PlayerCourse c(Station::Open);
        // Deep enough that the player, still running, stays on top.
        c.Box("Ledge", {0.0f, k.top / 2.0f, 24.0f}, {10.0f, k.top, 40.0f}, GameLayers::Ground);
        c.Stick({0, 1});
        c.world.Seconds(0.3f);
        c.Tap(c.player.jumpButton);
        c.world.Seconds(2.0f);
        EXPECT_EQ(c.Feet().y > k.top, k.climbed);
    }
}

TEST(PlayerTuningFigures, SlideLength) {
    PlayerCourse c(Station::Open);
    c.Stick({0, 1});
    c.world.Seconds(0.3f);
    // The stick is let go before the tap, so the length measured is the slide's own, without
    // steering.
    c.ReleaseStick();
    c.Tap(c.player.slideButton);
    // Without this check a slide that never began would end the wait below at once.
    ASSERT_TRUE(c.player.playerMove->isSlide);
    const float from = c.Feet().z;
    ASSERT_TRUE(c.Until([&] { return !c.player.playerMove->isSlide; }));
    EXPECT_NEAR(c.Feet().z - from, 13.2f, 0.5f);
}

TEST(PlayerTuningFigures, FanPushAtStrengthOne) {
    // Standing still inside a sideways fan of strength 1.
    PlayerCourse c(Station::Fans, 0.0f, 3.0f);
    c.world.Frames(10);
    const float x0 = c.Feet().x;
    c.world.Seconds(0.5f);
    // Dividing by the half second turns distance into speed: 2.5 units sideways give 5.0.
    EXPECT_NEAR((c.Feet().x - x0) / 0.5f, 5.0f, 0.25f);
}

TEST(PlayerTuningFigures, JumpPadAtPowerThree) {
    PlayerCourse c(Station::Pad);
    // The expected height holds for this power alone, so a changed pad stops the test here.
    ASSERT_FLOAT_EQ(c.jumpPad->power, 3.0f);
    const float ground = c.Feet().y;
    c.Stick({0, 1});
    ASSERT_TRUE(c.Until([&] { return c.gra() > 20.0f; }));
    c.ReleaseStick();
    const float top = c.Feet().y + Apex(c, [&] { return c.gra() < -10.0f; });
    EXPECT_NEAR(top - ground, 28.3f, 0.5f);
}
