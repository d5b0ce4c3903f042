/*
 * Turns captured frames into numbers and supplies the set-up the window tests draw with.
 * RenderTest::SetUp makes the shared window current, builds a fresh world and takes the renderer
 * from its engine. A test then adds a camera and boxes, and Draw runs one frame and returns pixels
 * for Mean, Share or Spread to judge. Separately, GameOptions and UntilGameScene configure a play
 * session and step it up to the game scene.
 */
#include "window/WindowTestSupport.h"

#include <SDL.h>

#include "app/play/PlaySession.h"
#include "engine/core/Engine.h"
#include "platform/ads/AdMediationStandIn.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/input/InputSystem.h"

namespace window_test {

// The region is half-open: x1 and y1 are excluded, and it must lie inside the image because
// nothing clips it here.
Rgb Mean(const engine::Pixels& p, Region r) {
    Rgb sum;
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const std::uint8_t* px = p.At(x, y);
            sum.r += px[0];
            sum.g += px[1];
            sum.b += px[2];
            ++n;
        }
    // An empty region gives black instead of dividing by zero.
    if (n == 0) return sum;
    // Bytes are summed raw and scaled once: two pixels with red 255 and 0 give 255 / (255 * 2) =
    // 0.5.
    return {sum.r / (255.0f * n), sum.g / (255.0f * n), sum.b / (255.0f * n)};
}

float Share(const engine::Pixels& p, Region r, const std::function<bool(const std::uint8_t*)>& test) {
    int hits = 0, n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x, ++n) hits += test(p.At(x, y)) ? 1 : 0;
    return n ? static_cast<float>(hits) / static_cast<float>(n) : 0.0f;
}

// Standard deviation of luminance in one pass, from the mean of squares minus the squared mean.
// Half black and half white gives sqrt(0.5 - 0.25) = 0.5.
float Spread(const engine::Pixels& p) {
    double sum = 0, sq = 0;
    const int n = p.width * p.height;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* px = &p.rgba[static_cast<std::size_t>(i) * 4];
        const double l = (0.2126 * px[0] + 0.7152 * px[1] + 0.0722 * px[2]) / 255.0;
        sum += l;
        sq += l * l;
    }
    const double mean = sum / n;
    // Rounding can push the variance of a flat image slightly below zero, which would make sqrt
    // return NaN.
    return static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)));
}

Region Whole(const engine::Pixels& p) { return {0, 0, p.width, p.height}; }

app::PlayOptions GameOptions(const std::filesystem::path& dataDirectory) {
    app::PlayOptions options;
    options.window.width = 640;
    options.window.height = 360;
    options.window.vsync = false;
    options.sound = false;
    options.savePreferences = false;
    options.dataDirectory = dataDirectory;
    options.seed = 1;
    return options;
}

bool UntilGameScene(app::PlaySession& session, int frames) {
    for (int i = 0; i < frames && session.engine().activeScene().buildIndex() != 1; ++i) {
        // Closed before the step, so the session's next update already sees the advertisement
        // gone.
        if (auto* ads = dynamic_cast<platform::AdMediationStandIn*>(platform::AdMediation::Current());
            ads && ads->CurrentShowing())
            ads->CloseShowing();
        session.Step(1.0f / 60.0f);
    }
    // Checked again because the last permitted step may be the one that reaches the scene.
    return session.engine().activeScene().buildIndex() == 1;
}

bool AwaitDisplayFocus() {
    constexpr Uint32 kPatienceMs = 3000;
    const Uint32 start = SDL_GetTicks();
    while (!SDL_GetKeyboardFocus()) {
        // Unsigned subtraction keeps the elapsed time right even if the tick counter wraps.
        if (SDL_GetTicks() - start > kPatienceMs) return false;
        SDL_PumpEvents();
        SDL_Delay(1);
    }
    return true;
}

engine::Window* SharedWindow() {
    // The initialiser runs once per process, so a failed opening is remembered as null and not
    // retried.
    static engine::Window* window = [] {
        auto* w = new engine::Window();
        engine::WindowOptions options;
        options.width = 1280;
        options.height = 720;
        options.vsync = false;
        if (!w->Open(options)) {
            std::fprintf(stderr, "no window for the window tests: %s\n", w->error().c_str());
            delete w;
            return static_cast<engine::Window*>(nullptr);
        }
        return w;
    }();
    return window;
}

void RenderTest::SetUp() {
    if (!SharedWindow()) GTEST_SKIP() << "no display";
    SharedWindow()->MakeCurrent();
    world.reset();  // the old engine goes before the new one becomes current
    world = std::make_unique<engine::testing::TestWorld>();
    renderer = &world->engine().GetSubsystem<engine::SceneRenderer>();
    std::string error;
    ASSERT_TRUE(renderer->Init(error)) << error;
    world->engine().GetSubsystem<engine::InputSystem>().SetScreenSize(engine::Vector2(kWidth, kHeight));
    renderer->SetViewport(engine::Vector2(kWidth, kHeight));
}

// This also destroys the engine that owns the renderer, so `renderer` must not be used until SetUp
// assigns it again.
void RenderTest::TearDown() { world.reset(); }

engine::Object& RenderTest::CameraAt(engine::Vector3 position) {
    engine::Object& o = world->Create("Camera");
    o.tag = "MainCamera";
    o.transform().SetPosition(position);
    o.AddComponent<engine::Camera>();
    return o;
}

engine::Object& RenderTest::Box(engine::Vector3 centre, engine::Vector3 size, const engine::MaterialPtr& m) {
    engine::Object& o = world->Create("Box");
    o.transform().SetPosition(centre);
    o.transform().SetLocalScale(size);
    o.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube)->SetSharedMaterial(m);
    return o;
}

engine::MaterialPtr RenderTest::Paint(engine::Color color) {
    auto m = std::make_shared<engine::Material>();
    m->SetColor(color);
    return m;
}

void RenderTest::FlatLight() { engine::RenderSettings::Get().ambientLight = engine::Color::White(); }

engine::Pixels RenderTest::Draw(int width, int height) {
    // Input and viewport get the same size before the frame runs, so both match the area read back
    // afterwards.
    world->engine().GetSubsystem<engine::InputSystem>().SetScreenSize(engine::Vector2(width, height));
    renderer->SetViewport(engine::Vector2(width, height));
    world->Frames(1);
    engine::Pixels p;
    engine::FrameCapture::Read(width, height, p);
    // Read takes the bottom-left corner of the window; the viewport sits there.
    return p;
}

}  // namespace window_test
