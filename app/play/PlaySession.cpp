/*
 * Runs the game in a window, from opening it to saving the preferences at the end. Open creates
 * the window, store, engine, renderer and input in that order and starts one set of scenes; it
 * must succeed before Step or Run is called. Run measures and paces the frames, and Step carries
 * out each one. Step ticks the engine, or only polls the window while paused, and then acts on the
 * flags the input source left in its desktop state: focus, size, screenshot and quit. Most of
 * those flags are cleared as they are handled, so one event has one effect.
 */
#include "app/play/PlaySession.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "Scenes/PlayerPrefab.h"
#include "Scenes/ServiceSetup.h"
#include "Scripts/UI/S_PlayerSettings.h"
#include "Scripts/UI/S_PopupManager.h"
#include "Scenes/game/GameSceneRefs.h"
#include "Scenes/game/GameScenes.h"
#include "app/CommandLine.h"
#include "app/play/AdPage.h"
#include "app/play/PlayCourse.h"
#include "app/play/WorldLabels.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInputSource.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/os/AppLifecycle.h"

namespace app {
namespace {

// The banner the game shows (content/ads.json's BANNER_ID).
constexpr const char* kBannerAdUnit = "banner-main";
// Quiet enough to count as silence: -80 dB is an amplitude factor of 10^(-80/20) = 0.0001.
constexpr float kMutedDecibels = -80.0f;
constexpr const char* kMasterVolume = "MasterVolume";
// While the window is away the loop only waits for it to come back.
constexpr int kPausedWaitMs = 50;

// Read from the steady clock, so setting the system's time doesn't disturb it. Only the difference
// between two readings means anything.
double WallSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

PlaySession::PlaySession(PlayOptions options) : options_(std::move(options)) {}

PlaySession::~PlaySession() {
    if (engine_) Quit();
    controls_.reset();
    engine_.reset();
    if (servicesInstalled_) ServiceSetup::UninstallStandIns();
    if (gameScenes_) EndGameScenes();
    engine::Prefs::SetStore(nullptr);
    store_.reset();
    input_.reset();
    window_.Close();
}

bool PlaySession::Open(std::string& error) {
    if (!window_.Open(options_.window)) {
        error = window_.error();
        return false;
    }
    store_ = options_.savePreferences ? engine::OpenPrefStore(engine::DefaultPrefStorePath())
                                      : std::make_unique<engine::MemoryPrefStore>();
    // Installed before the engine exists, so whatever reads a preference while starting up finds
    // the store.
    engine::Prefs::SetStore(store_.get());

    engine::EngineConfig config;
    config.headless = false;
    config.targetFrameRate = options_.frameCap;
    config.seed = options_.seed != 0
                      ? options_.seed
                      : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->MakeCurrent();

    // Borrowed from the engine, and valid only as long as engine_ is.
    renderer_ = &engine_->GetSubsystem<engine::SceneRenderer>();
    if (!renderer_->Init(error)) return false;
    renderer_->options.highContrastHud = options_.highContrast;
    input_ = std::make_unique<engine::SdlInputSource>(window_.handle());
    controls_ = std::make_unique<DesktopControls>(
        *input_, KeyBindings::Load(options_.dataDirectory / KeyBindings::kFileName));
    controls_->SetBack([this] { Back(); });
    auto& in = engine_->GetSubsystem<engine::InputSystem>();
    // The input system gets plain pointers; the session keeps ownership of both sources.
    in.AddSource(input_.get());
    in.AddSource(controls_.get());
    // Gives the renderer and the input system their first size before any scene starts, without
    // waiting for a resize event.
    TakeWindowChanges();
    if (options_.sound) engine_->GetSubsystem<engine::Audio>().UseDevice(std::make_unique<engine::SdlAudioDevice>());

    // A caller's own scenes come first, then the course, then the full game.
    if (options_.scenes) options_.scenes(*engine_);
    else if (options_.course) StartCourse();
    else StartGameScenes();
    return true;
}

void PlaySession::StartGameScenes() {
    GameSceneOptions scenes;
    scenes.windowed = true;  // links open in the desktop's browser
    scenes.dataDirectory = options_.dataDirectory;
    scenes.adsFile = GlobalOptions::Get().adsFile;
    scenes.remoteConfig = GlobalOptions::Get().remoteConfig;
    RegisterGameScenes(*engine_, scenes);
    // Makes Step look for the player after scene changes, and the destructor end the game scenes.
    gameScenes_ = true;
    ShowAdvertisements();
    engine_->LoadScene(0);
}

// Services and managers are set up before the course is registered and loaded. The player arrives
// through the callback here; FindPlayer doesn't run, because gameScenes_ stays false.
void PlaySession::StartCourse() {
    if (options_.services) {
        ServiceOptions services;
        services.adsFile = GlobalOptions::Get().adsFile;
        services.remoteConfig = GlobalOptions::Get().remoteConfig;
        services.dataDirectory = options_.dataDirectory;
        services.windowed = true;
        const engine::Json ads = ServiceSetup::InstallStandIns(*engine_, services);
        servicesInstalled_ = true;
        ServiceSetup::CreateManagers(*engine_, ads);
        ShowAdvertisements();
    }
    PlayCourse::Register(*engine_, [this](const PlayerPrefab& p) { OnPlayer(p); });
    engine_->LoadScene(0);
}

void PlaySession::ShowAdvertisements() {
    // The cast gives null both when there is no mediation and when it is of another kind. In
    // either case no page is made.
    auto* standIn = dynamic_cast<platform::AdMediationStandIn*>(platform::AdMediation::Current());
    if (!standIn) return;
    // The page's close button ends a windowed advertisement, not its clock.
    standIn->Settings().autoClose = false;
    AdPage::Create(*engine_, kBannerAdUnit);
}

// Called after each tick but does its work only when the active scene's build index changes.
// sceneIndex_ starts at -1, so the first scene counts as a change.
void PlaySession::FindPlayer() {
    const int index = engine_->activeScene().buildIndex();
    if (index == sceneIndex_) return;
    sceneIndex_ = index;
    if (const auto* refs = engine_->FindObjectOfType<GameSceneRefs>()) OnPlayer(refs->player);
    ScaleCanvases();
    WorldLabels::Add(*engine_);
}

void PlaySession::ScaleCanvases() {
    S_PlayerSettings* settings = engine_->FindObjectOfType<S_PlayerSettings>();
    if (!settings) return;
    // Emptied first, so no canvas is listed twice and none from the previous scene stays in the
    // list.
    settings->canvases.clear();
    for (const auto& o : engine_->objects())
        if (auto* canvas = o->GetComponent<engine::Canvas>(); canvas && !o->GetComponent<AdPage>())
            settings->canvases.push_back(canvas);
    settings->Apply();
}

void PlaySession::Back() {
    // The topmost thing first: an advertisement's page, then the game's open popup.
    if (auto* ads = dynamic_cast<platform::AdMediationStandIn*>(platform::AdMediation::Current());
        ads && ads->CurrentShowing()) {
        ads->CloseShowing();
        // One press closes one thing: a popup under the advertisement waits for the next press.
        return;
    }
    if (S_PopupManager* popups = S_PopupManager::Ins; popups && popups->popupName != PopupName::none)
        popups->NoThanks_NotInter();
}

// Keeps a copy, since the reference may be to a local of the scene's builder. The controls then
// point at the new player's buttons and camera.
void PlaySession::OnPlayer(const PlayerPrefab& player) {
    player_ = std::make_unique<PlayerPrefab>(player);
    controls_->SetTargets({player.jumpButton, player.slideButton, player.attackButton, player.virtualCamera});
}

// The renderer and the input system get the same drawable size, so that pointer positions match
// what is drawn.
void PlaySession::TakeWindowChanges() {
    const engine::Vector2 size = window_.drawableSize();
    renderer_->SetViewport(size);
    engine_->GetSubsystem<engine::InputSystem>().SetScreenSize(size);
    input_->desktop.resized = false;
    if (input_->desktop.fullscreenToggle) {
        input_->desktop.fullscreenToggle = false;
        options_.window.fullscreen = !options_.window.fullscreen;
        // The size above was read before this switch, so the new one is taken up by a later call.
        window_.SetFullscreen(options_.window.fullscreen);
    }
}

void PlaySession::Pause() {
    paused_ = true;
    pausedAt_ = WallSeconds();
    // Keys let go while another window has the focus may not be reported here, so held controls
    // are released now instead of staying pressed.
    controls_->Release(engine_->GetSubsystem<engine::InputSystem>());
    auto& mixer = engine_->GetSubsystem<engine::Audio>().mixer();
    // If the mixer has no value to give, 0 dB is remembered, which is unchanged loudness on
    // Resume.
    if (!mixer.GetFloat(kMasterVolume, masterVolume_)) masterVolume_ = 0.0f;
    mixer.SetFloat(kMasterVolume, kMutedDecibels);
    platform::AppLifecycle::Of(*engine_).GoToBackground();
}

void PlaySession::Resume() {
    paused_ = false;
    engine_->GetSubsystem<engine::Audio>().mixer().SetFloat(kMasterVolume, masterVolume_);
    // Passes on the real seconds spent away, which the stopped game clock didn't count.
    platform::AppLifecycle::Of(*engine_).ReturnToForeground(WallSeconds() - pausedAt_);
}

void PlaySession::Quit() {
    // Lets the save run once: the destructor calls Quit too, also after a normal exit.
    if (quit_) return;
    quit_ = true;
    if (store_ && !store_->Save()) engine::LogWarning("the saved preferences could not be written");
}

bool PlaySession::Step(float seconds) {
    if (quit_) return false;
    engine::DesktopState& desk = input_->desktop;
    if (paused_) {
        // Only the window's events, so focus can come back; the game clock stands still.
        input_->Poll(engine_->GetSubsystem<engine::InputSystem>(), engine_->time().unscaledTime);
    } else {
        // Read again each frame, so a change in the player's settings shows on the next one. The
        // option given at the start can force high contrast on, but not off.
        renderer_->options.highContrastHud = options_.highContrast || S_PlayerSettings::HighContrast();
        engine_->Tick(seconds);
        if (gameScenes_) FindPlayer();
    }
    // Compares the focus with paused_ rather than trusting the change alone. If focus was lost and
    // regained within one frame, focused is true and paused_ is false, so nothing happens.
    if (desk.focusChanged) {
        desk.focusChanged = false;
        if (!desk.focused && !paused_) Pause();
        else if (desk.focused && paused_) Resume();
    }
    if (desk.resized || desk.fullscreenToggle) TakeWindowChanges();
    if (desk.screenshot) {
        desk.screenshot = false;
        std::string error;
        // The counter is raised before use, so a session's first file is screenshot-1.png.
        const auto file = options_.dataDirectory / ("screenshot-" + std::to_string(++screenshotCount_) + ".png");
        if (Screenshot(file, error)) engine::Log("screenshot written to {}", file.string());
        else engine::LogWarning("screenshot: {}", error);
    }
    if (desk.quit) {
        Quit();
        return false;
    }
    // Nothing new was drawn while paused, so there is nothing to show.
    if (!paused_) window_.Swap();
    return true;
}

bool PlaySession::Screenshot(const std::filesystem::path& file, std::string& error) {
    // Drawn again because Run calls this after Step has swapped, and the back buffer's contents
    // can't be relied on after a swap.
    renderer_->Render();
    engine::Pixels pixels;
    const engine::Vector2 size = window_.drawableSize();
    engine::FrameCapture::Read(static_cast<int>(size.x), static_cast<int>(size.y), pixels);
    return engine::FrameCapture::WritePng(file, pixels, error);
}

int PlaySession::Run(std::ostream& err) {
    // A cap of 60 gives about 0.0167 s a frame. With a cap of 0 the length is 0, and the wait at
    // the end of the loop is skipped.
    const double frameLength = options_.frameCap > 0 ? 1.0 / options_.frameCap : 0.0;
    double last = WallSeconds();
    for (int frame = 0;; ++frame) {
        const double now = WallSeconds();
        // A still frame while writing a screenshot, so N frames show N frames of play.
        const float dt = options_.frames > 0 ? 1.0f / 60.0f : static_cast<float>(now - last);
        // Updated on paused rounds too, so the time away doesn't reach the game as one huge step
        // on return.
        last = now;
        if (!Step(dt)) return kExitOk;
        // Counting starts at 0, so with frames = 3 the run ends after frame 2, the third. Such
        // runs don't wait between frames either.
        if (options_.frames > 0 && frame + 1 >= options_.frames) {
            if (options_.screenshot.empty()) return kExitOk;
            std::string error;
            if (!Screenshot(options_.screenshot, error)) {
                err << "fivetowers play: " << error << '\n';
                return kExitFailure;
            }
            return kExitOk;
        }
        if (paused_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kPausedWaitMs));
            continue;
        }
        // Sleeps for what is left of the frame: 5 ms of work at 60 frames a second leaves about
        // 11.7 ms.
        const double spent = WallSeconds() - now;
        if (frameLength > spent && options_.frames == 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(frameLength - spent));
    }
}

}  // namespace app
