/*
 * Checks how raw finger and key events become per-frame input state, and how timelines replay and
 * record them. Events handed to InputSystem wait until a frame runs, and that frame turns them
 * into phases and key edges that hold until the next one. InputPlayback feeds a parsed timeline
 * into the same system, while InputRecorder collects what arrives and can write it out again in
 * the format that FromJson reads.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// Keeps the order of touches(), so comparing the whole list checks the number of fingers as well
// as their phases.
std::vector<TouchPhase> PhasesOf(InputSystem& input) {
    std::vector<TouchPhase> p;
    for (const Touch& t : input.touches()) p.push_back(t.phase);
    return p;
}
}  // namespace

TEST(Input, FingerPhasesHoldForAWholeFrame) {
    TestWorld world;
    auto& input = world.engine().GetSubsystem<InputSystem>();
    input.Finger(0, FingerAction::Down, {100, 100});
    world.Frames(1);
    EXPECT_EQ(PhasesOf(input), (std::vector{TouchPhase::Began}));
    // The finger also reads as mouse button 0, with the same one-frame down edge.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    world.Frames(1);
    // With no new event the finger stays listed, but Began must not last a second frame.
    EXPECT_EQ(PhasesOf(input), (std::vector{TouchPhase::Stationary}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    input.Finger(0, FingerAction::Move, {110, 95});
    world.Frames(1);
    ASSERT_EQ(PhasesOf(input), (std::vector{TouchPhase::Moved}));
    // The delta is the new position less the old one: 110 - 100 and 95 - 100.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(10, -5));
    input.Finger(0, FingerAction::Up, {110, 95});
    world.Frames(1);
    EXPECT_EQ(PhasesOf(input), (std::vector{TouchPhase::Ended}));
    // An ended finger is still listed for the frame that reports the end, and is dropped in the
    // one after.
    world.Frames(1);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, ATapWithinOneFrameStillShowsBothEnds) {
    TestWorld world;
    auto& input = world.engine().GetSubsystem<InputSystem>();
    input.Finger(3, FingerAction::Down, {5, 5});
    // Both events are waiting when the frame runs. The up is held back for the next frame, since
    // applying both at once would hide the Began phase.
    input.Finger(3, FingerAction::Up, {5, 5});
    world.Frames(1);
    EXPECT_EQ(PhasesOf(input), (std::vector{TouchPhase::Began}));
    world.Frames(1);
    EXPECT_EQ(PhasesOf(input), (std::vector{TouchPhase::Ended}));
    world.Frames(1);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, SeveralFingersKeepTheirOwnPhasesAndCancelIsItsOwnPhase) {
    TestWorld world;
    auto& input = world.engine().GetSubsystem<InputSystem>();
    input.Finger(0, FingerAction::Down, {1, 1});
    world.Frames(1);
    input.Finger(1, FingerAction::Down, {2, 2});
    input.Finger(0, FingerAction::Cancel, {1, 1});
    world.Frames(1);
    // Different fingers do not hold each other back: both events show in one frame. Finger 0 comes
    // first although its cancel was sent after the other's down.
    EXPECT_EQ(PhasesOf(input), (std::vector{TouchPhase::Canceled, TouchPhase::Began}));
}

TEST(Input, KeysDownHeldUp) {
    TestWorld world;
    auto& input = world.engine().GetSubsystem<InputSystem>();
    input.Key(KeyCode::Space, true);
    world.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    world.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    // The down edge lasts one frame, while the held state stays until the release.
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    input.Key(KeyCode::Space, false);
    world.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    // In the frame of the release the key already reads as not held.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST(InputTimeline, PlaysAtItsTimesAndRecordsTheSameFormat) {
    TestWorld world({.frameLength = 0.1f});
    // The events are deliberately out of time order: the finger's down at 0.25 is listed before
    // the key at 0.0.
    auto json = ParseJson(R"({"events": [
        {"t": 0.25, "finger": 0, "action": "down", "x": 10, "y": 20},
        {"t": 0.0,  "key": "Space", "action": "down"},
        {"t": 0.45, "finger": 0, "action": "move", "x": 30, "y": 20},
        {"t": 0.5,  "finger": 0, "action": "wiggle"},
        {"t": 0.65, "finger": 0, "action": "up", "x": 30, "y": 20}
    ]})", "timeline");
    auto timeline = InputTimeline::FromJson(*json);
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->events.size(), 4u);  // the malformed one is skipped
    // The event number in the message counts from zero, so 3 is the "wiggle" entry.
    EXPECT_TRUE(world.Logged("event 3 is malformed"));

    auto& input = world.engine().GetSubsystem<InputSystem>();
    InputRecorder recorder;
    // Attached before playback begins, so the first event is recorded too.
    input.SetRecorder(&recorder);
    InputPlayback playback(world.engine(), *timeline);
    std::vector<std::vector<TouchPhase>> frames;
    // Nine frames reach 0.9 s, past the last event at 0.65.
    for (int i = 0; i < 9; ++i) {
        world.Frames(1);
        frames.push_back(PhasesOf(input));
    }
    // Only the key event at 0.0 has been played by then, and it makes no touch.
    EXPECT_TRUE(frames[0].empty());
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Frame i ends at (i + 1) * 0.1 s, and an event shows in the first frame that reaches its
    // time: 0.25 at index 2, 0.45 at index 4 and 0.65 at index 6.
    EXPECT_EQ(frames[2], (std::vector{TouchPhase::Began}));  // t = 0.3
    EXPECT_EQ(frames[4], (std::vector{TouchPhase::Moved}));  // t = 0.5
    EXPECT_EQ(frames[6], (std::vector{TouchPhase::Ended}));  // t = 0.7
    EXPECT_TRUE(playback.finished());
    // The recorder is a local that dies before the world, so the input system must let go of it
    // first.
    input.SetRecorder(nullptr);

    ASSERT_EQ(recorder.timeline().events.size(), 4u);
    auto again = InputTimeline::FromJson(recorder.timeline().ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->events.size(), 4u);
    // The recording follows the order of play: the key is now at index 0 and the finger's down at
    // index 1, the reverse of the source text.
    EXPECT_EQ(again->events[1].action, FingerAction::Down);
    EXPECT_EQ(again->events[1].position, Vector2(10, 20));
}

TEST(InputTimeline, MalformedFileIsReported) {
    TestWorld world;
    // Valid JSON of the wrong shape gives an empty result, as does a path that cannot be read.
    EXPECT_FALSE(InputTimeline::FromJson(Json::array()));
    EXPECT_FALSE(InputTimeline::Load("/nonexistent/timeline.json"));
}
