// The scenery's small effects: sleep marks, the pulsing colour, the constant on-screen size.
#include <gtest/gtest.h>

#include <set>

#include "Scripts/Gameplay/S_ChangeColor.h"
#include "Scripts/Gameplay/S_SleepEffect.h"
#include "Scripts/Gameplay/S_WorldObjectConstantSizeBrimvale.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/graphics/Material.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenService.h"

// Takes twelve marks in four groups of three. The set drops repeats, so a size of 3 means that
// each group lit all three objects once.
TEST(SleepEffect, EveryThreeMarksInARowAreDistinct) {
    engine::testing::TestWorld world;
    engine::Object& o = world.Create("Sleeper");
    // Off until the list is filled, so the effect does not start with no marks to show.
    o.SetActive(false);
    auto* sleep = o.AddComponent<S_SleepEffect>();
    for (int i = 0; i < 3; ++i) {
        engine::Object& z = world.Create("Z", &o.transform());
        z.SetActive(false);
        sleep->listObjectZs.push_back(&z);
    }
    o.SetActive(true);
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        std::set<engine::Object*> lit;
        for (int mark = 0; mark < 3; ++mark) {
            // One gap brings one mark. Each lit mark is noted and hidden at once, so the next pass
            // finds just the new one.
            world.Seconds(S_SleepEffect::kMarkGap);
            for (engine::Object* z : sleep->listObjectZs)
                if (z->activeSelf()) {
                    lit.insert(z);
                    z->SetActive(false);  // a mark ends itself
                }
        }
        EXPECT_EQ(lit.size(), 3u);
    }
}

// Compares the number of running tweens before and after three more switches off and on. A pulse
// that was not ended on switching off would raise the count by one each time.
TEST(ChangeColor, PulsesTheAlphaAndAMapSwitchedOffAndOnDoesNotPileUpPulses) {
    engine::testing::TestWorld world;
    engine::Object& o = world.Create("Glow");
    auto* pulse = o.AddComponent<S_ChangeColor>();
    pulse->mat = std::make_shared<engine::Material>();
    pulse->mat->SetColor("_Color", engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    // The material was assigned after the component had been added to an active object, so it is
    // switched off and on once to start the pulse with the material in place.
    o.SetActive(false);
    o.SetActive(true);
    auto& tweens = engine::TweenService::Current();
    const int running = tweens.activeCount();
    for (int i = 0; i < 3; ++i) {
        o.SetActive(false);
        o.SetActive(true);
    }
    EXPECT_EQ(tweens.activeCount(), running);
    world.Seconds(0.5f);
    const engine::Color c = pulse->mat->GetColor("_Color");
    // The alpha started at 1 and has come down to about a half after 0.5 s. The green value is
    // checked too, since the pulse must leave the colour itself alone.
    EXPECT_NEAR(c.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
}

// Inside 50 units the scale is 0.3 times the distance: 10 gives 3 and 20 gives 6. At 60 the same
// rule would give 18, but the sign keeps its scale of 1.
TEST(WorldObjectConstantSize, FacesAwayFromTheCameraAndScalesWithDistanceInsideFiftyUnits) {
    struct Case {
        float distance;
        float scale;
    } cases[] = {{10.0f, 3.0f}, {20.0f, 6.0f}, {60.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        engine::testing::TestWorld world;
        engine::Object& eye = world.Create("Main Camera");
        eye.tag = "MainCamera";
        auto* camera = eye.AddComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        engine::Object& sign = world.Create("Sign");
        sign.transform().SetPosition({0, 0, c.distance});
        auto* keep = sign.AddComponent<S_WorldObjectConstantSizeBrimvale>();
        keep->camera = camera;
        world.PhysicsSteps(2);
        EXPECT_NEAR(sign.transform().localScale().x, c.scale, 1e-3f);
        // The camera stands on the near side and the sign lies along +z from it, so a forward z of
        // 1 means that the sign looks the same way as the camera's line to it.
        EXPECT_NEAR(sign.transform().forward().z, 1.0f, 1e-4f);
    }
}
