#pragma once
// The game's two scenes, registered with the engine's scene registry: build index 0,
// the boot scene (the service managers and the boot bar that loads the game scene),
// and build index 1, "MainScene" (the five towers side by side, the player, the
// cameras, the hub, the game flow and map controllers and the loading overlay).
// The headless runs (`fivetowers sim`, the end-to-end tests) and the windowed game
// start the same scenes through this one entry point.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
}
struct GameContent;

struct GameSceneOptions {
    // Windowed: URLs open in a browser and the scenes are drawn; headless otherwise.
    bool windowed = false;
    // Where the stand-in services write their files (analytics, attribution, ...).
    std::filesystem::path dataDirectory;
    // Laid over content/ads.json; empty for the shipped settings.
    std::string adsFile;
    // A remote-configuration file or loopback URL; empty for the shipped values.
    std::string remoteConfig;
    // The game file naming the towers; empty for content/game.json.
    std::string gameFile;
    // Towers already read (by a caller that checks them first, or a test's own); when
    // set, the game file is not read.
    std::shared_ptr<const GameContent> content;
};

// Installs the stand-in services for the run and registers scene 0 and scene 1. The
// caller then loads scene 0 (engine.LoadScene(0)) and ticks; EndGameScenes() removes
// the process-wide services when the run is over.
void RegisterGameScenes(engine::Engine& engine, const GameSceneOptions& options);
void EndGameScenes();
