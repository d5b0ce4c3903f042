/*
 * Runs an Animator over a small JSON controller in a test world stepped 0.05 s a frame, and checks
 * clip events, transitions, layer weights and the refusal of a bad controller. The fixture puts an
 * event sink and the animator on one object. Clip events reach the sink as messages named after
 * the clip's "function", and the tests advance the world before reading the sink's list or the
 * animator's state.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// The tests rely on these times and thresholds. "*" leads to Jump from whichever state is current,
// and Jump returns to Idle only when its clip has ended and IsGrounded is true.
const char* kController = R"({
  "name": "runner",
  "parameters": [
    {"name": "Velocity", "type": "float"},
    {"name": "IsGrounded", "type": "bool", "default": true},
    {"name": "Jump", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base", "default": "Idle", "states": [
        {"name": "Idle", "length": 1.0, "events": [{"time": 0.5, "function": "IdleAnimationRandom"}]},
        {"name": "Run", "length": 0.5, "events": [{"time": 0.1, "function": "Footstep", "arg": 2}]},
        {"name": "Jump", "length": 0.4, "loop": false, "events": [{"time": 0.3, "function": "Land"}]}
      ],
      "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Velocity", "mode": "greater", "threshold": 0.1}]},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Velocity", "mode": "less", "threshold": 0.1}]},
        {"from": "*", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "if"}]},
        {"from": "Jump", "to": "Idle", "exitTime": 1.0, "conditions": [{"parameter": "IsGrounded", "mode": "if"}]}
      ]},
    {"name": "Overlay", "weight": 0.0, "states": [{"name": "Fall", "length": 1.0}]}
  ]
})";

struct EventSink : Component {
    std::vector<std::string> events;
    int lastArg = 0;
    void Awake() override {
        RegisterMessage("IdleAnimationRandom", [this](const MessageArg&) { events.push_back("idle"); });
        RegisterMessage("Footstep", [this](const MessageArg& a) {
            events.push_back("step");
            // The JSON "arg" has to arrive as an int, because std::get throws when the message
            // holds another type.
            lastArg = std::get<int>(a);
        });
        RegisterMessage("Land", [this](const MessageArg&) { events.push_back("land"); });
    }
};

struct Fixture {
    TestWorld world{{.frameLength = 0.05f}};
    Animator* animator = nullptr;
    EventSink* sink = nullptr;
    Fixture() {
        auto json = ParseJson(kController, "test");
        // Both results are dereferenced unchecked, so kController must stay a valid controller.
        auto controller = std::make_shared<const AnimatorController>(*AnimatorController::FromJson(*json));
        Object& o = world.Create("runner");
        sink = o.AddComponent<EventSink>();
        animator = o.AddComponent<Animator>();
        animator->SetController(controller);
    }
};

}  // namespace

TEST(Animator, ClipEventsFireAtTheirTimesOnEveryLoop) {
    Fixture f;
    f.world.Seconds(0.45f);
    EXPECT_TRUE(f.sink->events.empty());
    f.world.Seconds(0.1f);
    EXPECT_EQ(f.sink->events, (std::vector<std::string>{"idle"}));
    // This reaches about 1.55 s, just past the second loop's event at 1.5 s.
    f.world.Seconds(1.0f);
    EXPECT_EQ(f.sink->events.size(), 2u);
}

TEST(Animator, TransitionsFollowParametersAndTriggersAreConsumed) {
    Fixture f;
    Animator& a = *f.animator;
    a.SetFloat("Velocity", 2.0f);
    f.world.Frames(1);
    EXPECT_TRUE(a.IsInState("Run"));
    f.world.Seconds(0.2f);
    EXPECT_EQ(f.sink->lastArg, 2);

    a.SetTrigger("Jump");
    f.world.Frames(1);
    EXPECT_TRUE(a.IsInState("Jump"));
    EXPECT_FALSE(a.GetBool("Jump"));  // consumed by the transition
    // Jump waits for its clip to end (exit time 1) and for the ground.
    a.SetBool("IsGrounded", false);
    // 0.6 s outlasts the 0.4 s clip, so the exit time is met and only the missing ground holds the
    // state.
    f.world.Seconds(0.6f);
    EXPECT_TRUE(a.IsInState("Jump"));
    EXPECT_EQ(std::count(f.sink->events.begin(), f.sink->events.end(), "land"), 1);  // not looping
    a.SetBool("IsGrounded", true);
    // Velocity is still 2, which also satisfies Idle to Run. Finding Idle after this frame shows
    // that one frame doesn't chain the two transitions.
    f.world.Frames(1);
    EXPECT_TRUE(a.IsInState("Idle"));
}

TEST(Animator, LayerWeightsSwapAndUnknownNamesAreHarmless) {
    Fixture f;
    Animator& a = *f.animator;
    EXPECT_EQ(a.layerCount(), 2);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f);
    a.SetLayerWeight(1, 1.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 1.0f);
    a.SetFloat("NoSuchParameter", 3.0f);
    EXPECT_FLOAT_EQ(a.GetFloat("NoSuchParameter"), 0.0f);
    // With two layers, index 7 is out of range and the call must simply do nothing.
    a.SetLayerWeight(7, 1.0f);
    a.SetFloat("Velocity", 5.0f);
    // Even the same controller resets the run-time values: Velocity returns to 0, the Overlay
    // weight to its 0.0 and IsGrounded to its default of true.
    a.SetController(a.controller());  // a swap starts afresh
    EXPECT_FLOAT_EQ(a.GetFloat("Velocity"), 0.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f);
    EXPECT_TRUE(a.GetBool("IsGrounded"));
}

TEST(Animator, DisabledAnimatorStandsStill) {
    Fixture f;
    f.animator->SetEnabled(false);
    // Two seconds would cover the Idle events at 0.5 s and 1.5 s if the clip advanced.
    f.world.Seconds(2.0f);
    EXPECT_TRUE(f.sink->events.empty());
}

TEST(Animator, MalformedControllerIsReported) {
    TestWorld world;
    // One transition to a state that doesn't exist is enough to have the whole controller refused.
    auto json = ParseJson(R"({"name": "bad", "layers": [{"states": [{"name": "A"}],
        "transitions": [{"from": "A", "to": "Missing"}]}]})", "test");
    EXPECT_FALSE(AnimatorController::FromJson(*json));
    EXPECT_TRUE(world.Logged("animator controller bad"));
    EXPECT_FALSE(AnimatorController::FromJson(Json::array()));
}
