#include <gtest/gtest.h>

#include "engine/input/InputTimeline.h"
#include "tests/game/player/input/TouchRig.h"

using namespace touchrig;
using engine::Vector2;

namespace {
void ExpectVec(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
}  // namespace

TEST(S_UserInput, APadTouchShowsThePadSteersAndStopsOnRelease) {
    TouchRig rig;
    EXPECT_FALSE(rig.Shown(rig.ring));
    EXPECT_FALSE(rig.Shown(rig.thumb));

    rig.Down(0, kPadCentre);
    EXPECT_EQ(rig.router->leftTouchId, 0);
    EXPECT_TRUE(rig.Shown(rig.ring));
    EXPECT_TRUE(rig.Shown(rig.thumb));
    EXPECT_FALSE(rig.Shown(rig.arrows));  // free mode shows no arrows
    ExpectVec(TouchRig::Centre(rig.ring), kPadCentre);
    ExpectVec(rig.LastMove(), {0, 0});

    // Only a direction comes out, however far the thumb goes.
    rig.Move(0, kPadCentre + Vector2(60, 80));
    ExpectVec(rig.LastMove(), {0.6f, 0.8f});
    ExpectVec(TouchRig::Centre(rig.thumb), kPadCentre + Vector2(60, 80));
    rig.Move(0, kPadCentre + Vector2(300, 400));
    ExpectVec(rig.LastMove(), {0.6f, 0.8f});
    // The knob stays on the ring: maxRadius is half the ring's width.
    EXPECT_FLOAT_EQ(rig.pad->maxRadius, 120.0f);
    ExpectVec(TouchRig::Centre(rig.thumb), kPadCentre + Vector2(72, 96));

    // Held still outside the dead zone, the direction holds.
    rig.moves.clear();
    rig.Hold(3);
    ASSERT_EQ(rig.moves.size(), 3u);
    ExpectVec(rig.moves.back(), {0.6f, 0.8f});

    rig.Up(0, kPadCentre + Vector2(300, 400));
    ExpectVec(rig.LastMove(), {0, 0});
    EXPECT_EQ(rig.router->leftTouchId, -1);
    EXPECT_FALSE(rig.Shown(rig.ring));
    EXPECT_FALSE(rig.Shown(rig.thumb));
    EXPECT_TRUE(rig.turns.empty());
}

TEST(S_UserInput, TheCameraAreaPublishesTheDragSinceTheLastFrame) {
    TouchRig rig;
    rig.Down(1, kCameraSpot);
    EXPECT_EQ(rig.router->rightTouchId, 1);
    ExpectVec(rig.LastTurn(), {0, 0});
    rig.Move(1, kCameraSpot + Vector2(30, -10));
    ExpectVec(rig.LastTurn(), {30, -10});
    rig.Move(1, kCameraSpot + Vector2(35, -10));
    ExpectVec(rig.LastTurn(), {5, 0});
    rig.Hold();
    ExpectVec(rig.LastTurn(), {0, 0});  // still finger, no turn
    rig.Up(1, kCameraSpot + Vector2(35, -10));
    ExpectVec(rig.LastTurn(), {0, 0});
    EXPECT_EQ(rig.router->rightTouchId, -1);
    EXPECT_TRUE(rig.moves.empty());
}

TEST(S_UserInput, ATouchBeginningOnAButtonNeverStartsThePad) {
    TouchRig rig;
    rig.Down(0, kButtonCentre);
    // It slides off the button into the middle of the movement area.
    rig.Move(0, kButtonCentre + Vector2(100, 150));
    rig.Move(0, kPadCentre);
    rig.Move(0, kPadCentre + Vector2(80, 0));
    EXPECT_EQ(rig.router->leftTouchId, -1);
    EXPECT_FALSE(rig.Shown(rig.ring));
    EXPECT_TRUE(rig.moves.empty());
    rig.Up(0, kPadCentre + Vector2(80, 0));
    // The button kept its press; released elsewhere, it is no click.
    EXPECT_EQ(rig.jumpClicks, 0);

    // A tap on the button is a click and still no pad.
    rig.Down(0, kButtonCentre);
    rig.Up(0, kButtonCentre);
    EXPECT_EQ(rig.jumpClicks, 1);
    EXPECT_TRUE(rig.moves.empty());
}

TEST(S_UserInput, TwoFingersOwnTheTwoAreasAndAThirdIsIgnored) {
    TouchRig rig;
    // Scripted like a recorded session: times on the unscaled clock from now.
    auto timeline = engine::InputTimeline::FromJson(engine::Json::parse(R"({"events": [
        {"t": 0.00, "finger": 0, "action": "down", "x": 400, "y": 500},
        {"t": 0.00, "finger": 1, "action": "down", "x": 1400, "y": 500},
        {"t": 0.05, "finger": 2, "action": "down", "x": 300, "y": 700},
        {"t": 0.05, "finger": 3, "action": "down", "x": 1500, "y": 300},
        {"t": 0.10, "finger": 0, "action": "move", "x": 400, "y": 600},
        {"t": 0.10, "finger": 1, "action": "move", "x": 1420, "y": 500},
        {"t": 0.10, "finger": 2, "action": "move", "x": 200, "y": 700},
        {"t": 0.10, "finger": 3, "action": "move", "x": 1500, "y": 900},
        {"t": 0.15, "finger": 2, "action": "up", "x": 200, "y": 700},
        {"t": 0.15, "finger": 3, "action": "up", "x": 1500, "y": 900}
    ]})"));
    ASSERT_TRUE(timeline);
    engine::InputPlayback playback(rig.world.engine(), *timeline);
    rig.input.AddSource(&playback);

    rig.world.RealSeconds(0.12f);
    EXPECT_EQ(rig.router->leftTouchId, 0);
    EXPECT_EQ(rig.router->rightTouchId, 1);
    ExpectVec(rig.LastMove(), {0, 1});
    ExpectVec(rig.LastTurn(), {0, 0});  // finger 1 moved once, then held still
    bool turned = false;
    for (Vector2 t : rig.turns) turned |= t == Vector2(20, 0);
    EXPECT_TRUE(turned);
    // Fingers 2 and 3 never steered or turned anything, and their release ends nothing.
    for (Vector2 m : rig.moves) EXPECT_NE(m, Vector2(-1, 0));
    for (Vector2 t : rig.turns) EXPECT_NE(t, Vector2(0, 600));
    rig.world.RealSeconds(0.1f);
    EXPECT_TRUE(playback.finished());
    EXPECT_EQ(rig.router->leftTouchId, 0);
    EXPECT_EQ(rig.router->rightTouchId, 1);
    ExpectVec(rig.LastMove(), {0, 1});
    rig.input.RemoveSource(&playback);
}

TEST(S_UserInput, AFingerOutsideBothAreasIsIgnoredAndAFreedAreaTakesTheNextFinger) {
    TouchRig rig;
    rig.Down(0, kPadCentre);
    rig.Down(1, kPadCentre + Vector2(100, 0));  // a second finger on the owned pad
    rig.Move(1, kPadCentre + Vector2(100, 100));
    EXPECT_EQ(rig.router->leftTouchId, 0);
    ExpectVec(rig.LastMove(), {0, 0});
    rig.Up(0, kPadCentre);
    // The finger still down does not take the freed pad: only new touches are taken.
    rig.Move(1, kPadCentre + Vector2(200, 100));
    EXPECT_EQ(rig.router->leftTouchId, -1);
    rig.Down(2, kPadCentre);
    EXPECT_EQ(rig.router->leftTouchId, 2);
}

// Pausing the game, or the death disabling the router, must stop the player and the
// camera at once, with the fingers still down.
class RouterReset : public ::testing::TestWithParam<bool> {};

TEST_P(RouterReset, PublishesZeroOnBothChannelsAndFreesTheAreas) {
    const bool byPause = GetParam();
    TouchRig rig;
    rig.Down(0, kPadCentre);
    rig.Down(1, kCameraSpot);
    rig.Move(0, kPadCentre + Vector2(100, 0));
    rig.Move(1, kCameraSpot + Vector2(40, 0));
    ExpectVec(rig.LastMove(), {1, 0});
    ExpectVec(rig.LastTurn(), {40, 0});
    rig.moves.clear();
    rig.turns.clear();

    if (byPause)
        rig.world.engine().SetApplicationPaused(true);
    else
        rig.router->SetEnabled(false);
    ASSERT_EQ(rig.moves.size(), 1u);
    ASSERT_EQ(rig.turns.size(), 1u);
    ExpectVec(rig.moves.back(), {0, 0});
    ExpectVec(rig.turns.back(), {0, 0});
    EXPECT_EQ(rig.router->leftTouchId, -1);
    EXPECT_EQ(rig.router->rightTouchId, -1);
    EXPECT_FALSE(rig.Shown(rig.ring));

    if (byPause) rig.world.engine().SetApplicationPaused(false);
    if (!byPause) rig.router->SetEnabled(true);
    // The fingers that were down steer nothing any more.
    rig.Move(0, kPadCentre + Vector2(0, 100));
    rig.Move(1, kCameraSpot + Vector2(80, 0));
    EXPECT_EQ(rig.moves.size(), 1u);
    EXPECT_EQ(rig.turns.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PauseOrDisable, RouterReset, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pause" : "Disable"; });

TEST(S_UserInput, AReceiverWhoseObjectIsGoneIsNeverCalled) {
    TouchRig rig;
    int calls = 0;
    Object& camera = rig.world.Create("OldCamera");
    S_UserInput::UpdateMove.Add(camera.AddComponent<S_RotateInput>(), [&](Vector2) { ++calls; });
    Object::Destroy(&camera);
    rig.Hold();
    rig.Down(0, kPadCentre);
    rig.Move(0, kPadCentre + Vector2(50, 0));
    EXPECT_EQ(calls, 0);
    ExpectVec(rig.LastMove(), {1, 0});
}
