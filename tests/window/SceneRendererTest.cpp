/*
 * Builds a small world in each test, draws it and judges the renderer by averaged or counted
 * pixels and by the counters in its stats. A test sets up camera, boxes and lights first and draws
 * afterwards, since both the picture and the counters describe the draw just made. The first
 * fixture deals with visibility, lighting, blending and particles, while the second adds helpers
 * for looks that follow from a material's name or an object's tag. Sample regions are in pixels of
 * a 640 x 360 picture, with rows counted from the top.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/RenderSettings.h"
#include "window/WindowTestSupport.h"

using engine::Color;
using engine::Vector3;

namespace window_test {
namespace {

// A block of 40 x 40 pixels around (320, 180), the middle of the picture, where anything at the
// world's origin lands when the camera looks straight at it.
constexpr Region kCentre{300, 160, 340, 200};

class SceneRendererTest : public RenderTest {};

TEST_F(SceneRendererTest, ARedBoxCoversTheCentreAndNotTheCorners) {
    FlatLight();
    CameraAt({0, 0, -5});
    Box({0, 0, 0}, {2, 2, 2}, Paint(Color::Red()));
    const engine::Pixels p = Draw();
    const Rgb centre = Mean(p, kCentre);
    EXPECT_GT(centre.r, 0.9f);
    // Bounding the sum holds both channels under 0.1 with one check.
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
    // The two boxes differ only in position, so a count of exactly 1 says both that the one behind
    // was dropped and that the one ahead was kept.
    EXPECT_EQ(renderer->stats().culled, 1);
}

TEST_F(SceneRendererTest, TheFaceTurnedToTheLightIsBrighterThanTheOneTurnedAway) {
    // A low ambient level keeps the face turned away dark, leaving room for the 0.3 difference
    // checked below.
    engine::RenderSettings::Get().ambientLight = Color{0.15f, 0.15f, 0.15f, 1};
    CameraAt({0, 0, -5});
    engine::Object& box = Box({0, 0, 0}, {2, 2, 2}, Paint(Color::White()));
    // Turned by 45 degrees, the cube points an edge at the camera and shows two faces, one on each
    // side of column 320. With light along +X the left face is lit at cos 45, about 0.71, and the
    // right one faces away from the light.
    box.transform().SetEulerAngles({0, 45, 0});
    engine::Object& sun = world->Create("Sun");
    sun.transform().SetEulerAngles({0, 90, 0});  // shining along +X: lights the faces looking -X
    sun.AddComponent<engine::Light>();
    const engine::Pixels p = Draw();
    // The two samples mirror each other about column 320 and stay 20 pixels clear of it, so the
    // edge between the faces is in neither.
    const float left = Mean(p, {250, 160, 300, 200}).luminance();
    const float right = Mean(p, {340, 160, 390, 200}).luminance();
    EXPECT_GT(left, right + 0.3f);
}

TEST_F(SceneRendererTest, AHalfTransparentQuadBlendsWithWhatIsBehindIt) {
    FlatLight();
    CameraAt({0, 0, -5});
    // The blue box is larger than the glass in front of it, so the whole centre sample has blue
    // behind it.
    Box({0, 0, 2}, {4, 4, 0.1f}, Paint(Color{0, 0, 1, 1}));
    auto glass = Paint(Color{1, 0, 0, 0.5f});
    glass->SetRenderQueue(engine::Material::kTransparentQueue);
    Box({0, 0, 0}, {2, 2, 0.1f}, glass);
    const Rgb c = Mean(Draw(), kCentre);
    // With alpha 0.5, red is 1 x 0.5 + 0 x 0.5 and blue is 0 x 0.5 + 1 x 0.5, so both come to 0.5.
    // Opaque glass would give red 1 and blue 0.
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
        // The wall is wider, taller and nearer than the box at z = 3, so it covers that box
        // completely and any green at the centre has to come through it.
        Box({0, 0, 0}, {3, 3, 0.2f}, Paint(Color{0.5f, 0.5f, 0.5f, 1}));
        auto hidden = Paint(Color::Red());
        hidden->SetFloat("_UseAlwayShow", c.seeThrough);
        hidden->SetColor("_AlwayShowColor", Color{0, 1, 0, 1});
        Box({0, 0, 3}, {1, 1, 1}, hidden);
        const Rgb centre = Mean(Draw(), kCentre);
        // Green appears neither in the wall's grey nor in the box's own red. One comparison serves
        // both cases: with the switch at 0 the grey wall has green near 0.5, the left side is
        // false, and that is what the case expects.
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
    // Time has to pass before the first draw so that the effect has particles to count.
    world->Frames(10);
    Draw();
    EXPECT_GT(renderer->stats().particles, 0);
    // No frames run between stopping and drawing, so the particles must vanish at once instead of
    // living out their time.
    effect->Stop();
    Draw();
    EXPECT_EQ(renderer->stats().particles, 0);
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

class SceneLooksTest : public RenderTest {
protected:
    // The material gets nothing but a name, so two boxes made with it can differ in look only
    // through that name.
    static engine::MaterialPtr Named(const char* name) {
        auto m = std::make_shared<engine::Material>();
        m->name = name;
        return m;
    }
    // A figure standing at `feet`, drawn as the rig, of the given tag.
    engine::Object& Figure(Vector3 feet, const char* tag) {
        engine::Object& o = world->Create("Figure");
        o.tag = tag;
        o.transform().SetPosition(feet);
        o.AddComponent<engine::Animator>();
        return o;
    }
    // Channels are bytes from 0 to 255. These two tests pick out near-black outline pixels and
    // near-white cloth pixels, leaving the shades between to neither.
    static bool Darkest(const std::uint8_t* px) { return px[0] < 14 && px[1] < 14 && px[2] < 16; }
    static bool Brightest(const std::uint8_t* px) { return px[0] > 235 && px[1] > 235 && px[2] > 220; }
};

TEST_F(SceneLooksTest, RepeatedMeshesOfOneMaterialGoOutInOneInstancedCall) {
    FlatLight();
    CameraAt({0, 0, -12});
    const auto red = Paint(Color::Red());
    const auto blue = Paint(Color{0, 0, 1, 1});
    // Red and blue boxes are created in turn, so joining only neighbours in creation order would
    // not reach two calls. Centres run from x = -4.5 to -4.5 + 0.45 x 19 = 4.05, which is why the
    // row reaches a little further left of the middle than right.
    for (int i = 0; i < 20; ++i) {
        Box({-4.5f + 0.45f * i, 1.0f, 0}, {0.3f, 0.3f, 0.3f}, red);
        Box({-4.5f + 0.45f * i, -1.0f, 0}, {0.3f, 0.3f, 0.3f}, blue);
    }
    const engine::Pixels p = Draw();
    EXPECT_EQ(renderer->stats().unbatchedDraws, 40);
    EXPECT_EQ(renderer->stats().drawCalls, 1 + 2) << "the sky, then one call per material";
    // Every instance is placed: the rows are as wide as the boxes laid out.
    const auto red_ = [](const std::uint8_t* px) { return px[0] > 200 && px[2] < 60; };
    EXPECT_GT(Share(p, {195, 146, 435, 158}, red_), 0.5f);
    EXPECT_GT(Share(p, {198, 146, 208, 158}, red_), 0.5f) << "the first box";
    EXPECT_GT(Share(p, {421, 146, 431, 158}, red_), 0.5f) << "the last box";
}

// Told apart by brightness and shape, not by hue: the reached marker is lighter and flies
// a flag, the unreached one is dull and bare.
TEST_F(SceneLooksTest, AReachedCheckpointIsBrighterAndFliesAFlag) {
    engine::Object& camera = CameraAt({0, 2.5f, -7});
    camera.transform().SetEulerAngles({15, 0, 0});
    Box({-2.5f, 0, 0}, {3, 0.1f, 3}, Named("checkpoint_unreached"));
    Box({2.5f, 0, 0}, {3, 0.1f, 3}, Named("checkpoint_reached"));
    const engine::Pixels p = Draw();
    const Region leftFloor{140, 195, 260, 225}, rightFloor{390, 195, 510, 225};
    EXPECT_GT(Mean(p, rightFloor).luminance(), Mean(p, leftFloor).luminance() + 0.25f);
    const Region leftAbove{0, 0, 320, 180}, rightAbove{320, 0, 640, 180};
    // The region holds 320 x 180 = 57600 pixels, so the cloth needs more than 288 bright ones. The
    // left half allows none at all, which also requires the sky to stay below the bright limit.
    EXPECT_GT(Share(p, rightAbove, Brightest), 0.005f) << "the flag's cloth";
    EXPECT_EQ(Share(p, leftAbove, Brightest), 0.0f);
}

TEST_F(SceneLooksTest, AHostileFigureCarriesADarkOutlineAndTheFriendlyOneNone) {
    CameraAt({0, 1, -6});
    Figure({-1.5f, 0, 0}, "Player");
    Figure({1.5f, 0, 0}, "Enemy");
    const engine::Pixels p = Draw();
    EXPECT_EQ(renderer->stats().outlined, 1);
    const Region friendly{0, 0, 320, 360}, hostile{320, 0, 640, 360};
    EXPECT_GT(Share(p, hostile, Darkest), 0.003f);
    // The limit is relative because a figure without an outline may still have a few dark pixels
    // of its own.
    EXPECT_LT(Share(p, friendly, Darkest), Share(p, hostile, Darkest) * 0.2f);
}

}  // namespace
}  // namespace window_test
