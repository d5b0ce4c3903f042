#include <gtest/gtest.h>

#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/RenderSettings.h"
#include "window/WindowTestSupport.h"

using engine::Color;
using engine::Vector3;

namespace window_test {
namespace {

constexpr Region kCentre{300, 160, 340, 200};

class SceneRendererTest : public RenderTest {};

TEST_F(SceneRendererTest, ARedBoxCoversTheCentreAndNotTheCorners) {
    FlatLight();
    CameraAt({0, 0, -5});
    Box({0, 0, 0}, {2, 2, 2}, Paint(Color::Red()));
    const engine::Pixels p = Draw();
    const Rgb centre = Mean(p, kCentre);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.g + centre.b, 0.1f);
    const Rgb corner = Mean(p, {0, 0, 40, 40});
    EXPECT_GT(corner.g, 0.3f) << "the sky, not the box, fills the corner";
}

TEST_F(SceneRendererTest, ABoxOutsideTheViewIsCulledAndOneInsideIsDrawn) {
    FlatLight();
    CameraAt({0, 0, -5});
    Box({0, 0, 0}, {1, 1, 1}, Paint(Color::Red()));
    Box({0, 0, -20}, {1, 1, 1}, Paint(Color::Red()));  // behind the camera
    Draw();
    EXPECT_EQ(renderer->stats().culled, 1);
}

TEST_F(SceneRendererTest, TheFaceTurnedToTheLightIsBrighterThanTheOneTurnedAway) {
    engine::RenderSettings::Get().ambientLight = Color{0.15f, 0.15f, 0.15f, 1};
    CameraAt({0, 0, -5});
    engine::Object& box = Box({0, 0, 0}, {2, 2, 2}, Paint(Color::White()));
    box.transform().SetEulerAngles({0, 45, 0});
    engine::Object& sun = world->Create("Sun");
    sun.transform().SetEulerAngles({0, 90, 0});  // shining along +X: lights the faces looking -X
    sun.AddComponent<engine::Light>();
    const engine::Pixels p = Draw();
    const float left = Mean(p, {250, 160, 300, 200}).luminance();
    const float right = Mean(p, {340, 160, 390, 200}).luminance();
    EXPECT_GT(left, right + 0.3f);
}

TEST_F(SceneRendererTest, AHalfTransparentQuadBlendsWithWhatIsBehindIt) {
    FlatLight();
    CameraAt({0, 0, -5});
    Box({0, 0, 2}, {4, 4, 0.1f}, Paint(Color{0, 0, 1, 1}));
    auto glass = Paint(Color{1, 0, 0, 0.5f});
    glass->SetRenderQueue(engine::Material::kTransparentQueue);
    Box({0, 0, 0}, {2, 2, 0.1f}, glass);
    const Rgb c = Mean(Draw(), kCentre);
    EXPECT_NEAR(c.r, 0.5f, 0.08f);
    EXPECT_NEAR(c.b, 0.5f, 0.08f);
}

TEST_F(SceneRendererTest, TheSeeThroughSwitchShowsAnObjectBehindAWall) {
    struct Case {
        float seeThrough;
        bool shows;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SetUp();  // a fresh world for each case
        FlatLight();
        CameraAt({0, 0, -5});
        Box({0, 0, 0}, {3, 3, 0.2f}, Paint(Color{0.5f, 0.5f, 0.5f, 1}));
        auto hidden = Paint(Color::Red());
        hidden->SetFloat("_UseAlwayShow", c.seeThrough);
        hidden->SetColor("_AlwayShowColor", Color{0, 1, 0, 1});
        Box({0, 0, 3}, {1, 1, 1}, hidden);
        const Rgb centre = Mean(Draw(), kCentre);
        EXPECT_EQ(centre.g > 0.9f && centre.r < 0.1f, c.shows) << "see-through " << c.seeThrough;
    }
}

TEST_F(SceneRendererTest, AParticleEffectDrawsWhilePlaying) {
    FlatLight();
    CameraAt({0, 1, -4});
    engine::Object& fx = world->Create("Sparks");
    auto* effect = fx.AddComponent<engine::ParticleEffect>();
    effect->loop = true;
    effect->startColor = Color{1, 1, 0, 1};
    world->Frames(10);
    Draw();
    EXPECT_GT(renderer->stats().particles, 0);
    effect->Stop();
    Draw();
    EXPECT_EQ(renderer->stats().particles, 0);
}

}  // namespace
}  // namespace window_test
