#pragma once
// What the window tests share: one hidden-from-nobody window with a GL ES 3 context for
// the whole binary, a headless test engine that draws into it, and image statistics
// (mean colour of a region, share of pixels passing a test, ink bounds) so tests check
// what is seen rather than exact pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/graphics/Material.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/testing/TestWorld.h"

#include "app/play/PlaySession.h"

namespace window_test {

// Pixel rectangles here have the origin at the top left, as the captured image does.
struct Region {
    int x0, y0, x1, y1;
};

struct Rgb {
    float r = 0, g = 0, b = 0;
    float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

Rgb Mean(const engine::Pixels& p, Region region);
// Share of the region's pixels for which `test` holds.
float Share(const engine::Pixels& p, Region region, const std::function<bool(const std::uint8_t*)>& test);
// Luminance spread over the whole image: near 0 for a blank picture.
float Spread(const engine::Pixels& p);
Region Whole(const engine::Pixels& p);

// The real game's scenes in a 640 x 360 window, without vsync, sound or saving, with
// a fixed seed (the advertising stand-in loads the same way every run).
app::PlayOptions GameOptions(const std::filesystem::path& dataDirectory);

// Steps the session's boot until the game scene is active, closing every advertisement
// that shows (the launch one holds the boot); false when `frames` run out first.
bool UntilGameScene(app::PlaySession& session, int frames);

// Waits, on the wall clock, until the display has given a window the keyboard focus.
// The display's own focus event comes a little after the window shows, later on a busy
// machine: a test that sends its own focus events waits for it first, so it cannot
// arrive after them and undo them. The pumped events stay queued for the session.
bool AwaitDisplayFocus();

// The binary's one window; null (and the test skipped) without a display.
engine::Window* SharedWindow();

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override;
    void TearDown() override;

    // A camera at `position` looking along +Z.
    engine::Object& CameraAt(engine::Vector3 position);
    engine::Object& Box(engine::Vector3 centre, engine::Vector3 size, const engine::MaterialPtr& m);
    static engine::MaterialPtr Paint(engine::Color color);
    // Light only from the ambient colour, at full strength: colours come out as given.
    void FlatLight();
    // Draws one frame at the given size and reads it back.
    engine::Pixels Draw(int width = kWidth, int height = kHeight);

    std::unique_ptr<engine::testing::TestWorld> world;
    engine::SceneRenderer* renderer = nullptr;
};

}  // namespace window_test
