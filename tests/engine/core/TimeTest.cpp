/*
 * Checks the frame clock and the random generator. The clock tests run frames of a known length
 * and compare scaled time, unscaled time and the number of fixed steps. The random tests rely on
 * equal seeds giving equal sequences, which holds only while both generators make the same draws
 * in the same order.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

TEST(Time, HeadlessFramesHaveTheConfiguredLengthAndStepPhysicsFromScaledTime) {
    TestWorld world({.frameLength = 0.01f});
    struct Steps : Component {
        int fixed = 0;
        float dtInFixed = 0;
        void FixedUpdate() override {
            ++fixed;
            dtInFixed = Time::deltaTime();
        }
    };
    auto* s = world.Create("o").AddComponent<Steps>();
    world.Frames(101);  // the first frame only starts the component
    EXPECT_NEAR(Time::time(), 1.01f, 1e-4);
    EXPECT_NEAR(Time::deltaTime(), 0.01f, 1e-6);
    EXPECT_EQ(Time::frameCount(), 101);
    // 1.01 s of game time holds 50 whole steps of 0.02 s, with half a step left over.
    EXPECT_EQ(s->fixed, 50);
    // Inside FixedUpdate deltaTime reads as the fixed step, not as the 0.01 s of the frame.
    EXPECT_FLOAT_EQ(s->dtInFixed, 0.02f);

    Time::SetTimeScale(0.5f);
    // At half speed 100 frames add 0.5 s of scaled time but 1 s of unscaled time. The extra 0.5 s
    // gives 25 more steps, 75 in all.
    world.Frames(100);
    EXPECT_NEAR(Time::time(), 1.51f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.01f, 1e-4);
    EXPECT_EQ(s->fixed, 75);

    Time::SetTimeScale(0);
    // A scale of zero stops game time and the fixed steps, while the unscaled delta goes on.
    world.Frames(100);
    EXPECT_NEAR(Time::time(), 1.51f, 1e-4);
    EXPECT_EQ(s->fixed, 75);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.01f, 1e-6);
}

TEST(Time, WindowedFramesAreCappedAtATenthOfASecond) {
    EngineConfig config;
    config.headless = false;
    Engine engine(config);
    engine.Tick(0.5f);
    // The cap applies to the unscaled delta as well, not just to game time.
    EXPECT_NEAR(engine.time().unscaledDeltaTime, 0.1f, 1e-6);
}

TEST(Random, RangesAndSeeding) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(0, 3);
        EXPECT_EQ(x, b.Range(0, 3));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 3);  // integer max is excluded
        if (c.Range(0, 1000) != a.Range(0, 1000)) differs = true;
        // The result is dropped: b only has to make the same draw as a to stay in step for the
        // next comparison. The same goes for the float draw below.
        b.Range(0, 1000);
        float f = a.Range(-1.0f, 1.0f);
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(differs);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    // The float range includes both ends: the extreme draws map onto them.
    float lo = 1, hi = 0;
    // With even draws, the chance that none of 200000 falls in the lowest 1e-4 is about e^-20, and
    // the fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 200000; ++i) {
        float v = a.Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
}

TEST(Random, FacadeUsesTheCurrentEnginesSeed) {
    int first, second;
    {
        // Random draws from the current engine, so the first world has to end before the second
        // begins.
        TestWorld world({.seed = 7});
        first = Random::Range(0, 1 << 30);
    }
    {
        TestWorld world({.seed = 7});
        second = Random::Range(0, 1 << 30);
    }
    EXPECT_EQ(first, second);
}
