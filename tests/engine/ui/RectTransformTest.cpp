/*
 * Builds three nested widgets under a scaled canvas and compares the innermost one's screen
 * rectangle with a position worked out by hand. The chain's scales differ, so a skipped or doubled
 * ancestor shifts the result. The leaf is moved last, since the placement checks need it where it
 * was built.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

RectTransform& Rect(TestWorld& world, const char* name, Transform& parent, Vector2 at, float scale) {
    Object& o = world.Create(name, &parent);
    auto* r = o.AddComponent<RectTransform>();
    r->anchoredPosition = at;
    o.transform().SetLocalScale(Vector3(scale, scale, 1.0f));
    return *r;
}

}  // namespace

TEST(RectTransform, ANestedWidgetIsPlacedAtEveryAncestorsScaleAndTheCanvasFactor) {
    TestWorld world;
    Object& root = world.Create("Canvas");
    auto* canvas = root.AddComponent<Canvas>();
    canvas->referenceResolution = canvas->screenSize() * 0.5f;  // a factor of two
    const float k = canvas->scaleFactor();
    // At a factor of 1 a layout that forgot the canvas would still pass.
    ASSERT_NE(k, 1.0f);
    RectTransform& outer = Rect(world, "outer", root.transform(), {40, 0}, 0.5f);
    RectTransform& inner = Rect(world, "inner", outer.transform(), {0, 20}, 3.0f);
    RectTransform& leaf = Rect(world, "leaf", inner.transform(), {10, 10}, 1.0f);

    const Vector2 middle = canvas->screenSize() * 0.5f;
    // Offsets grow with the scales above each widget; sizes with its own too.
    const Vector2 leafCenter = middle + Vector2(40, 0) * k + Vector2(0, 20) * k * 0.5f + Vector2(10, 10) * k * 1.5f;
    // With k at 2 the offsets add 80 in x, 20 in y and 30 in both, so the centre lies (110, 50)
    // from the middle.
    const ScreenRect drawn = leaf.screenRect();
    EXPECT_NEAR(drawn.center().x, leafCenter.x, 1e-3);
    EXPECT_NEAR(drawn.center().y, leafCenter.y, 1e-3);
    // No size was set, so 100 is the default width, drawn as 300 when k is 2.
    EXPECT_NEAR(drawn.size().x, 100.0f * k * 1.5f, 1e-3);

    // Screen and local points go back and forth, and a placed widget's pivot is where it was put.
    const Vector2 point = middle + Vector2(-30, 70);
    const Vector2 back = leaf.LocalToScreen(leaf.ScreenToLocal(point));
    EXPECT_NEAR(back.x, point.x, 1e-3);
    EXPECT_NEAR(back.y, point.y, 1e-3);
    leaf.SetScreenPosition(point);
    EXPECT_NEAR(leaf.screenRect().center().x, point.x, 1e-3);
    EXPECT_NEAR(leaf.screenRect().center().y, point.y, 1e-3);
    // Moving the leaf must leave its parent in place.
    EXPECT_NEAR(inner.screenRect().center().y, (middle + Vector2(40, 0) * k + Vector2(0, 20) * k * 0.5f).y, 1e-3);
}
