#pragma once
// One windowed run of the game: the window and its renderer, a windowed engine on the
// real clock, the saved preferences, the services, the scenes, desktop input, focus
// handling and the frame cap. `fivetowers play` runs it to the end; tests step it
// frame by frame and push their own SDL events.
#include <filesystem>
#include <functional>
#include <memory>
#include <cstdint>
#include <string>

#include "app/play/DesktopControls.h"
#include "engine/render/Window.h"

class PlayerPrefab;

namespace engine {
class Engine;
class PrefStore;
class SceneRenderer;
class SdlInputSource;
}  // namespace engine

namespace app {

struct PlayOptions {
    engine::WindowOptions window;
    int frameCap = 60;              // frames a second at most; 0: no cap
    std::string screenshot;         // with `frames`: render that many frames, write, stop
    int frames = 0;
    bool sound = true;
    bool services = true;           // the advertising and other stand-ins
    bool savePreferences = true;    // the data directory's store; off: in memory
    bool highContrast = false;      // the interface in high contrast
    std::uint64_t seed = 0;         // the engine's random seed; 0: from the clock
    // The small test course (with its own boot bar) instead of the game's scenes.
    bool course = false;
    std::filesystem::path dataDirectory;
    // Registers and starts the scenes instead of the boot scene and the course (tests).
    std::function<void(engine::Engine&)> scenes;
};

class PlaySession {
public:
    explicit PlaySession(PlayOptions options);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // False with a one-line reason (no display, no GL ES 3, a shader that fails).
    bool Open(std::string& error);
    // One frame of `seconds` of real time; false once the player has quit.
    bool Step(float seconds);
    // Frames until quit (or until the screenshot is written), paced by the frame cap.
    // Returns the process exit status.
    int Run(std::ostream& err);
    // Draws the current frame again and writes it; false with a reason.
    bool Screenshot(const std::filesystem::path& file, std::string& error);

    engine::Engine& engine() { return *engine_; }
    engine::SceneRenderer& renderer() { return *renderer_; }
    engine::SdlInputSource& input() { return *input_; }
    DesktopControls& controls() { return *controls_; }
    engine::Window& window() { return window_; }
    bool paused() const { return paused_; }
    const PlayerPrefab* player() const { return player_.get(); }

private:
    void OnPlayer(const PlayerPrefab& player);
    void TakeWindowChanges();
    void Pause();
    void Resume();
    void Quit();

    PlayOptions options_;
    engine::Window window_;
    std::unique_ptr<engine::PrefStore> store_;
    std::unique_ptr<engine::Engine> engine_;
    engine::SceneRenderer* renderer_ = nullptr;
    std::unique_ptr<engine::SdlInputSource> input_;
    std::unique_ptr<DesktopControls> controls_;
    std::unique_ptr<PlayerPrefab> player_;
    void StartGameScenes();
    void StartCourse();
    void FindPlayer();
    // Hands every canvas of the new scene to the player settings, so the interface size
    // setting scales them all (the advertisement page keeps its own size).
    void ScaleCanvases();
    void ShowAdvertisements();
    // The back key: closes the advertisement on screen, else declines the open popup.
    void Back();

    bool servicesInstalled_ = false;
    bool gameScenes_ = false;
    int sceneIndex_ = -1;
    bool paused_ = false;
    bool quit_ = false;
    double pausedAt_ = 0.0;
    float masterVolume_ = 0.0f;
    int screenshotCount_ = 0;
};

}  // namespace app
