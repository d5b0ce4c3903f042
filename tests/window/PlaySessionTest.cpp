#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "Scenes/PlayerPrefab.h"
#include "app/play/PlaySession.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInputSource.h"
#include "engine/render/FrameCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AdMediationStandIn.h"
#include "support/TempDirectory.h"
#include "window/WindowTestSupport.h"

using engine::Vector2;

namespace window_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PlaySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The session opens its own window; the shared one must not hold the display's GL.
        // The game's options carry a fixed seed: the stand-ins draw their fills and
        // latencies from the engine's generator, so the launch advertisement loads in time.
        options = GameOptions(scratch.Path());
        options.services = false;
        options.course = true;
    }
    bool Open() {
        session = std::make_unique<app::PlaySession>(options);
        std::string error;
        const bool open = session->Open(error);
        if (!open) ADD_FAILURE() << error;
        // A desktop's window manager may never focus it; then no late event can come either.
        if (open) AwaitDisplayFocus();
        return open;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(session->Step(kFrame));
    }
    template <class P>
    bool FramesUntil(P predicate, int budget) {
        for (int i = 0; i < budget && !predicate(); ++i) session->Step(kFrame);
        return predicate();
    }
    // SDL event helpers, in window points with the origin top-left.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    static void Mouse(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void Focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        Push(e);
    }
    // The course's player, once the boot bar has let the course in.
    const PlayerPrefab* Player() {
        FramesUntil([&] { return session->player() != nullptr; }, 600);
        return session->player();
    }

    TempDirectory scratch;
    app::PlayOptions options;
    std::unique_ptr<app::PlaySession> session;
    std::string error_;
};

TEST_F(PlaySessionTest, AClickOnAButtonPressesIt) {
    int clicks = 0;
    options.scenes = [&](engine::Engine& e) {
        engine::Object& canvas = e.CreateObject("Canvas");
        auto* r = canvas.AddComponent<engine::RectTransform>();
        r->anchorMin = Vector2(0.0f);
        r->anchorMax = Vector2(1.0f);
        r->sizeDelta = Vector2(0.0f);
        canvas.AddComponent<engine::Canvas>()->referenceResolution = Vector2(640, 360);
        engine::Object& button = e.CreateObject("Button", &canvas.transform());
        auto* br = button.AddComponent<engine::RectTransform>();
        br->sizeDelta = Vector2(100, 60);  // the middle of the screen
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>()->AddListener([&] { ++clicks; });
    };
    ASSERT_TRUE(Open());
    Frames(2);
    Mouse(true, 320, 180);
    Frames(1);
    Mouse(false, 320, 180);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    Mouse(true, 20, 20);  // off the button
    Frames(1);
    Mouse(false, 20, 20);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PlaySessionTest, HoldingAMoveKeyRunsThePlayerAndReleasingItStops) {
    ASSERT_TRUE(Open());
    const PlayerPrefab* player = Player();
    ASSERT_NE(player, nullptr);
    Frames(30);  // settle on the ground
    const engine::Vector3 start = player->body->transform().position();
    Key(SDL_SCANCODE_W, true);
    Frames(60);
    const engine::Vector3 moved = player->body->transform().position();
    EXPECT_GT(glm::length(engine::Vector2(moved.x - start.x, moved.z - start.z)), 1.0f);
    Key(SDL_SCANCODE_W, false);
    Frames(40);
    const engine::Vector3 stopped = player->body->transform().position();
    Frames(20);
    const engine::Vector3 later = player->body->transform().position();
    EXPECT_LT(glm::length(engine::Vector2(later.x - stopped.x, later.z - stopped.z)), 0.1f);
}

TEST_F(PlaySessionTest, LosingFocusPausesTheGameAndCancelsFingersUntilItComesBack) {
    ASSERT_TRUE(Open());
    Frames(5);
    Mouse(true, 100, 100);
    Frames(1);
    auto& input = session->engine().GetSubsystem<engine::InputSystem>();
    ASSERT_EQ(input.touchCount(), 1);
    Focus(false);
    Frames(1);
    EXPECT_TRUE(session->paused());
    EXPECT_TRUE(session->engine().applicationPaused());
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Canceled);
    const double frozen = session->engine().time().time;
    Frames(10);
    EXPECT_EQ(session->engine().time().time, frozen);
    Focus(true);
    Frames(3);
    EXPECT_FALSE(session->paused());
    EXPECT_FALSE(session->engine().applicationPaused());
    EXPECT_GT(session->engine().time().time, frozen);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(PlaySessionTest, QuittingEndsTheSessionAndWritesTheScreenshotKeysPicture) {
    ASSERT_TRUE(Open());
    Frames(3);
    Key(SDL_SCANCODE_F12, true);
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "screenshot-1.png"));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(session->Step(kFrame));
    EXPECT_FALSE(session->Step(kFrame));
}

TEST_F(PlaySessionTest, TheAdvertisementPageShowsTheLaunchAdvertisementUntilItsCloseButtonIsClicked) {
    options.services = true;
    ASSERT_TRUE(Open());
    auto* ads = dynamic_cast<platform::AdMediationStandIn*>(platform::AdMediation::Current());
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return ads->CurrentShowing() != nullptr; }, 900));
    engine::Object* page = session->engine().Find("AdPage");
    ASSERT_NE(page, nullptr);
    Frames(2);
    EXPECT_TRUE(page->activeInHierarchy());
    // The close button sits 90 reference units in from the top-right corner: 30 points here.
    Mouse(true, 640 - 30, 30);
    Frames(1);
    Mouse(false, 640 - 30, 30);
    EXPECT_TRUE(FramesUntil([&] { return ads->CurrentShowing() == nullptr; }, 10));
    Frames(2);
    EXPECT_FALSE(page->activeInHierarchy());
}

// A person who waits out the launch advertisement's countdown sees its close button,
// clicks it, and is in the game at once: the first run waits no longer than the countdown.
TEST_F(PlaySessionTest, TheLaunchAdvertisementClosedWhenItsCountdownEndsLetsTheGameInAtOnce) {
    options.course = false;
    options.services = true;
    ASSERT_TRUE(Open());
    auto* ads = dynamic_cast<platform::AdMediationStandIn*>(platform::AdMediation::Current());
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return ads->CurrentShowing() != nullptr; }, 900));
    const double started = ads->CurrentShowing()->startedAt;
    const double length = ads->CurrentShowing()->length;
    const auto* countdown = session->engine().Find("Countdown")->GetComponent<engine::Text>();
    const auto budget = static_cast<int>(length * 60.0) + 10;
    ASSERT_TRUE(FramesUntil([&] { return countdown->text == "You may close it now"; }, budget));
    EXPECT_LE(session->engine().time().unscaledTime - started, length + 0.1);

    engine::Object* close = session->engine().Find("Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->activeInHierarchy());
    const engine::ScreenRect rect = close->GetComponent<engine::RectTransform>()->screenRect();
    session->renderer().Render();
    engine::Pixels p;
    engine::FrameCapture::Read(640, 360, p);
    const int x = static_cast<int>(rect.center().x), y = 360 - static_cast<int>(rect.center().y);
    const Region button{x - 8, y - 20, x + 8, y - 12};  // above the X, on the button's face
    EXPECT_GT(Mean(p, button).luminance(), 0.7f) << "the close button is drawn light on the dark page";

    Mouse(true, x, y);
    Frames(1);
    Mouse(false, x, y);
    EXPECT_TRUE(FramesUntil([&] { return ads->CurrentShowing() == nullptr; }, 5));
    // The boot pauses half a second after the close, then the game scene comes in.
    EXPECT_TRUE(FramesUntil([&] { return session->engine().activeScene().buildIndex() == 1; }, 60));
}

TEST_F(PlaySessionTest, EscapeClosesTheAdvertisementOnScreen) {
    options.services = true;
    ASSERT_TRUE(Open());
    auto* ads = dynamic_cast<platform::AdMediationStandIn*>(platform::AdMediation::Current());
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return ads->CurrentShowing() != nullptr; }, 900));
    Key(SDL_SCANCODE_ESCAPE, true);
    Frames(1);
    Key(SDL_SCANCODE_ESCAPE, false);
    EXPECT_TRUE(FramesUntil([&] { return ads->CurrentShowing() == nullptr; }, 5));
}

// Renders every screen the windowed game has, on the game's scenes and on the course,
// into the gallery folder and checks that none is blank.
TEST_F(PlaySessionTest, GalleryOfScreensHasNoBlankPicture) {
    const std::filesystem::path gallery = FT_GALLERY_DIR;
    std::filesystem::create_directories(gallery);
    struct Shot {
        bool course;
        const char* name;
        int frames;  // after the one before
    };
    const Shot shots[] = {{false, "game-boot", 10}, {false, "game-start", 400},
                          {true, "course-boot", 20}, {true, "course", 120}};
    bool course = false;
    for (const Shot& shot : shots) {
        if (!session || shot.course != course) {
            session.reset();
            options.course = course = shot.course;
            ASSERT_TRUE(Open());
        }
        Frames(shot.frames);
        // The launch advertisement would cover the game; its page has a shot of its own.
        auto* ads = dynamic_cast<platform::AdMediationStandIn*>(platform::AdMediation::Current());
        if (ads && ads->CurrentShowing() && std::string_view(shot.name) == "game-start") {
            ASSERT_TRUE(session->Screenshot(gallery / "advertisement.png", error_));
            ads->CloseShowing();
            Frames(300);
        }
        const auto file = gallery / (std::string(shot.name) + ".png");
        std::string error;
        ASSERT_TRUE(session->Screenshot(file, error)) << error;
        engine::Pixels p;
        const Vector2 size = session->window().drawableSize();
        engine::FrameCapture::Read(static_cast<int>(size.x), static_cast<int>(size.y), p);
        EXPECT_GT(Spread(p), 0.05f) << shot.name << " is blank";
    }
    EXPECT_NE(session->player(), nullptr) << "the course was reached";
}

}  // namespace
}  // namespace window_test
