/*
 * Tests the drawing of images and text, both on screen canvases and on objects standing in the
 * world, by counting pixels of a known colour. The canvas tests put white or coloured elements on
 * a black backdrop, so the share of bright pixels gives the area covered. The world label tests
 * move the camera between draws of the same world and compare the counts. Loops that try several
 * settings call SetUp again on each pass, so nothing from the previous pass remains in the
 * picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Gameplay/S_WorldObjectConstantSizeBrimvale.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "window/WindowTestSupport.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace window_test {
namespace {

// All three channels must be high, so the black backdrop and the coloured elements do not count,
// while an image left at its default colour does.
bool Bright(const std::uint8_t* px) { return px[0] > 200 && px[1] > 200 && px[2] > 200; }

class UiRendererTest : public RenderTest {
protected:
    // A canvas of the screen's size (reference 640 x 360) on a black backdrop.
    engine::Object& Canvas() {
        engine::Object& c = world->Create("Canvas");
        auto* r = c.AddComponent<engine::RectTransform>();
        r->anchorMin = Vector2(0.0f);
        r->anchorMax = Vector2(1.0f);
        r->sizeDelta = Vector2(0.0f);
        // The reference matches the default picture size, so element sizes can be read as pixels
        // unless a test draws at another size.
        c.AddComponent<engine::Canvas>()->referenceResolution = Vector2(kWidth, kHeight);
        // The backdrop is the canvas's first child and stretches over all of it; elements added
        // later are drawn on top.
        Element(c, Vector2(0.0f), Vector2(1.0f), Vector2(0.0f)).AddComponent<engine::Image>()->color = Color::Black();
        return c;
    }
    // The size is added to the span between the anchors. Equal anchors of 0.5 with size (200, 100)
    // give the centred rect from (220, 130) to (420, 230), while anchors 0.25 and 0.75 with size 0
    // give half the canvas each way.
    engine::Object& Element(engine::Object& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
        engine::Object& o = world->Create("Element", &parent.transform());
        auto* r = o.AddComponent<engine::RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->sizeDelta = size;
        return o;
    }
    // A rect of 200 x 100 in the middle of the 640 x 360 screen, in image rows.
    static constexpr Region kRect{220, 130, 420, 230};
};

TEST_F(UiRendererTest, AFillOfOneHalfCoversHalfTheImagesRect) {
    for (const auto method : {engine::ImageFillMethod::Horizontal, engine::ImageFillMethod::Vertical,
                              engine::ImageFillMethod::Radial90, engine::ImageFillMethod::Radial180,
                              engine::ImageFillMethod::Radial360}) {
        SetUp();
        engine::Object& canvas = Canvas();
        auto* image = Element(canvas, Vector2(0.5f), Vector2(0.5f), Vector2(200, 100)).AddComponent<engine::Image>();
        image->filled = true;
        image->fillMethod = method;
        image->fillAmount = 0.5f;
        // Half of the area is required, not just half of the sweep. A Radial90 fill cut at a true
        // 45 degrees from a corner of this 200 x 100 rect would cover a quarter or three quarters,
        // so its cut has to follow the diagonal.
        EXPECT_NEAR(Share(Draw(), kRect, Bright), 0.5f, 0.04f) << "fill method " << static_cast<int>(method);
    }
}

TEST_F(UiRendererTest, AnImageDrawsOverItsParentAndACanvasOfHigherOrderOverAnother) {
    engine::Object& low = Canvas();
    auto* under = Element(low, Vector2(0.5f), Vector2(0.5f), Vector2(200, 100)).AddComponent<engine::Image>();
    under->color = Color::Red();
    engine::Object& high = Canvas();
    high.GetComponent<engine::Canvas>()->sortingOrder = 5;
    // The higher canvas's backdrop is black: the red image below must not show.
    const Rgb c = Mean(Draw(), {300, 160, 340, 200});
    EXPECT_LT(c.r, 0.05f);
    // The same two canvases are drawn again with the order reversed. The red image must now
    // appear, which shows that the current order decides and not the order of creation, and that
    // the image lies over its own canvas's backdrop.
    high.GetComponent<engine::Canvas>()->sortingOrder = -5;
    EXPECT_GT(Mean(Draw(), {300, 160, 340, 200}).r, 0.9f);
}

TEST_F(UiRendererTest, ATextsInkStaysInsideItsRectAndGrowsWithItsLength) {
    // Starting from zero makes the shortest text prove that it draws any ink at all.
    float previous = 0.0f;
    for (const std::string text : {"Hi", "Hello there", "Hello there, climber of towers and walls"}) {
        SetUp();
        engine::Object& canvas = Canvas();
        auto* label = Element(canvas, Vector2(0.5f), Vector2(0.5f), Vector2(200, 100)).AddComponent<engine::Text>();
        label->text = text;
        label->fontSize = 24.0f;
        const engine::Pixels p = Draw();
        // Two pixels of slack for the smoothing at the glyphs' edges.
        const Region slack{kRect.x0 - 2, kRect.y0 - 2, kRect.x1 + 2, kRect.y1 + 2};
        // A share times its region's area is a pixel count; the slack makes the region 204 x 104.
        const float inside = Share(p, slack, Bright) * 204 * 104;
        const float everywhere = Share(p, Whole(p), Bright) * p.width * p.height;
        EXPECT_GT(inside, previous) << text;
        // Both counts are rebuilt from fractions, so one pixel of difference is allowed for
        // rounding.
        EXPECT_NEAR(inside, everywhere, 1.0f) << "ink outside the rect for '" << text << "'";
        previous = inside;
    }
}

TEST_F(UiRendererTest, HighContrastDrawsAFaintPanelSolidAndBrighter) {
    // Blended over black, this grey gives about 0.7 x 0.4 = 0.28, so the high contrast pass has to
    // exceed roughly 0.68.
    const Color faint{0.7f, 0.7f, 0.7f, 0.4f};
    float plain = 0.0f;
    // The plain pass must come first, because the second pass is measured against its result.
    for (const bool high : {false, true}) {
        SetUp();
        renderer->options.highContrastHud = high;
        engine::Object& canvas = Canvas();
        Element(canvas, Vector2(0.25f), Vector2(0.75f), Vector2(0.0f)).AddComponent<engine::Image>()->color = faint;
        const float seen = Mean(Draw(), {300, 160, 340, 200}).luminance();
        if (!high) plain = seen;
        else EXPECT_GT(seen, plain + 0.4f);
    }
}

TEST_F(UiRendererTest, TheSameLayoutCoversTheSameShareAtTwoWindowSizes) {
    engine::Object& canvas = Canvas();
    Element(canvas, Vector2(0.25f), Vector2(0.75f), Vector2(0.0f)).AddComponent<engine::Image>();
    const engine::Pixels big = Draw(kWidth, kHeight);
    const engine::Pixels small = Draw(kWidth / 2, kHeight / 2);
    // Half the width times half the height is 0.25 of the picture. The canvas reference stays at
    // 640 x 360 for both draws, so the smaller picture passes only if the layout is scaled to it.
    EXPECT_NEAR(Share(big, Whole(big), Bright), 0.25f, 0.01f);
    EXPECT_NEAR(Share(small, Whole(small), Bright), 0.25f, 0.01f);
}

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

class WorldLabelTest : public RenderTest {
protected:
    static bool Red(const std::uint8_t* px) { return px[0] > 180 && px[1] < 80 && px[2] < 80; }
    static bool Light(const std::uint8_t* px) { return px[0] > 220 && px[1] > 220 && px[2] > 220; }
    // The image goes on an object placed in the world, with no canvas above it. Being completely
    // filled, its red area depends only on how the camera sees it.
    engine::Image& Bar(Vector3 at) {
        engine::Object& o = world->Create("HealthBar");
        o.transform().SetPosition(at);
        auto* image = o.AddComponent<engine::Image>();
        image->color = engine::Color::Red();
        image->filled = true;
        image->fillMethod = engine::ImageFillMethod::Horizontal;
        image->fillAmount = 1.0f;
        return *image;
    }
    // Pixels of the picture for which `test` holds.
    static int Count(const engine::Pixels& p, bool (*test)(const std::uint8_t*)) {
        // Share returns a fraction, and the product may fall just below a whole number. Adding 0.5
        // before the cast rounds it, so 1199.9996 becomes 1200 and not 1199.
        return static_cast<int>(Share(p, Whole(p), test) * static_cast<float>(p.width * p.height) + 0.5f);
    }
};

// A bar stands where its object is, turned to the camera from any side, at its world
// size, and hidden by what stands in front of it.
TEST_F(WorldLabelTest, ABarFacesTheCameraFromEverySideAndHidesBehindAWall) {
    FlatLight();
    engine::Object& camera = CameraAt({0, 0, -5});
    Bar({0, 0, 0});
    const int ahead = Count(Draw(), Red);
    // A baseline of some size is needed, or the comparisons below would pass with almost nothing
    // drawn.
    EXPECT_GT(ahead, 300);
    // From the side, at the same distance, it covers as much: it faces the camera.
    camera.transform().SetPosition({-5, 0, 0});
    // A turn of 90 degrees points the camera along +X, back at the bar from its new place.
    camera.transform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(Count(Draw(), Red), ahead, ahead * 0.05f);
    // Twice as far, half as wide and half as high.
    camera.transform().SetPosition({-10, 0, 0});
    // Half the width times half the height is a quarter of the area. The tolerance is taken from
    // the full count: 400 pixels ahead would mean 100 here, give or take 40.
    EXPECT_NEAR(Count(Draw(), Red), ahead / 4, ahead * 0.1f);
    // The wall stands between the camera at x = -10 and the bar at 0, and is black so that it adds
    // no red.
    Box({-2, 0, 0}, {0.2f, 3, 3}, Paint(Color::Black()));
    EXPECT_EQ(Count(Draw(), Red), 0);
    // The hidden bar still counts as a label, so it is covered by the wall and not left out of the
    // drawing.
    EXPECT_EQ(renderer->stats().worldLabels, 1);
}

// A label with the constant-size component keeps its size on screen as the camera
// backs away; one without it shrinks.
TEST_F(WorldLabelTest, AConstantSizeLabelKeepsItsSizeOnScreenAndAPlainOneShrinks) {
    for (const bool constant : {true, false}) {
        SetUp();
        engine::Object& camera = CameraAt({0, 0, -5});
        engine::Object& o = world->Create("Number");
        auto* label = o.AddComponent<engine::Text>();
        label->text = "12";
        label->fontSize = 24.0f;
        if (constant) o.AddComponent<S_WorldObjectConstantSizeBrimvale>();
        // Steps run before each count, so the component can act on where the camera is now;
        // without the second pair it would have no step after the move.
        world->PhysicsSteps(2);
        const int near = Count(Draw(), Light);
        camera.transform().SetPosition({0, 0, -20});
        world->PhysicsSteps(2);
        const int far = Count(Draw(), Light);
        EXPECT_GT(near, 50);
        // The camera goes from 5 to 20 away, four times as far, so a plain label should shrink to
        // about 1/16 of its area. The limit of 1/8 leaves room for smoothed edges: 160 pixels near
        // would mean about 10 far, with fewer than 20 required.
        if (constant) EXPECT_NEAR(far, near, near * 0.15f);
        else EXPECT_LT(far, near / 8);
    }
}

}  // namespace
}  // namespace window_test
