/*
 * Checks the life of a ParticleEffect and that render settings belong to one engine. An effect
 * starts by itself, advances with game time, and at the end of its duration either loops or stops
 * and carries out its stop action. Play, Stop and Clear called on a parent pass down to effects on
 * active children. The fixture gives its tests one effect lasting a second and frames of 0.1 s, so
 * times can be counted in frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

struct EffectFixture : ::testing::Test {
    TestWorld world{{.frameLength = 0.1f}};
    ParticleEffect* effect = nullptr;
    void SetUp() override {
        Object& o = world.Create("explosion");
        effect = o.AddComponent<ParticleEffect>();
        effect->duration = 1.0f;
    }
};

TEST_F(EffectFixture, PlaysOnAwakeAndStopsAfterItsDuration) {
    // SetUp asks for no frames, so the effect started when the component was added and not on a
    // later update.
    EXPECT_TRUE(effect->isPlaying());
    world.Seconds(0.5f);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_NEAR(effect->time(), 0.5f, 1e-4f);
    // 0.5 s and 0.6 s together pass the duration of 1 s.
    world.Seconds(0.6f);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->gameObject().activeSelf());  // no stop action

    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
    // Playing after the effect has ended begins again from zero.
    EXPECT_FLOAT_EQ(effect->time(), 0.0f);
}

TEST_F(EffectFixture, ALoopingEffectPlaysUntilStopped) {
    effect->loop = true;
    world.Seconds(3.55f);
    EXPECT_TRUE(effect->isPlaying());
    // 3.55 s is run as 36 whole frames, or 3.6 s; after three full loops of 1 s, 0.6 s remain.
    EXPECT_NEAR(effect->time(), 0.6f, 1e-3f);
    // Play while playing carries on.
    effect->Play();
    EXPECT_NEAR(effect->time(), 0.6f, 1e-3f);
    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(EffectFixture, TheDisableStopActionFreesAPooledEffect) {
    effect->stopAction = ParticleStopAction::Disable;
    world.Seconds(1.05f);
    EXPECT_FALSE(effect->gameObject().activeSelf());
    // Taken from the pool again, it plays from the start.
    effect->gameObject().SetActive(true);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->time(), 0.0f);
}

TEST_F(EffectFixture, StandsStillWhileTheGameClockIsPaused) {
    world.Seconds(0.5f);
    world.engine().time().timeScale = 0.0f;
    // Waits in real seconds because game time does not move at a scale of zero.
    world.RealSeconds(2.0f);
    // Paused is not stopped: the effect still counts as playing and keeps its place.
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_NEAR(effect->time(), 0.5f, 1e-4f);
    world.engine().time().timeScale = 1.0f;
}

TEST(ParticleEffect, PlayStopAndClearReachTheActiveChildren) {
    TestWorld world;
    Object& root = world.Create("shield");
    auto* parent = root.AddComponent<ParticleEffect>();
    auto* child = world.Create("sparks", &root.transform()).AddComponent<ParticleEffect>();
    Object& hidden = world.Create("hidden", &root.transform());
    auto* off = hidden.AddComponent<ParticleEffect>();
    for (ParticleEffect* e : {parent, child, off}) {
        e->playOnAwake = false;
        e->loop = true;
    }
    // Switched off so that the calls on the parent have one child to reach and one to pass over.
    hidden.SetActive(false);

    parent->Play();
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(off->isPlaying());

    // False limits the stop to this effect; the default also stops the children.
    parent->Stop(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    // The parent has already stopped, yet the call must still travel down to the child.
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());

    parent->Clear();
    EXPECT_EQ(parent->clearCount(), 1u);
    EXPECT_EQ(child->clearCount(), 1u);
    // The inactive child was passed over by Clear just as it was by Play.
    EXPECT_EQ(off->clearCount(), 0u);

    // An effect on an inactive object still answers for itself.
    off->Play();
    EXPECT_TRUE(off->isPlaying());
}

TEST(RenderSettings, BelongToTheEngine) {
    Color ambient;
    {
        TestWorld world;
        RenderSettings::Get().ambientLight = Color::White();
        RenderSettings::Get().skybox = "night";
        EXPECT_EQ(world.engine().GetSubsystem<RenderSettings>().skybox, "night");
        // Copied out by value because the settings go away with their engine at the end of the
        // block.
        ambient = RenderSettings::Get().ambientLight;
    }
    EXPECT_EQ(ambient, Color::White());
    TestWorld fresh;
    // Get now finds the new engine's settings, which start from defaults and take nothing over
    // from the first world.
    EXPECT_EQ(RenderSettings::Get().skybox, "");
    EXPECT_NE(RenderSettings::Get().ambientLight, Color::White());
}

}  // namespace
