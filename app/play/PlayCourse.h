#pragma once
// The scenes `fivetowers play` runs until the full game scenes are there: a boot scene
// with its loading bar, then a small course for the real player prefab (ground, blocks
// to climb, a tower of steps, checkpoints, a fan with its effect, a light and the sky).
#include <functional>

class PlayerPrefab;

namespace engine {
class Engine;
}

namespace app {

class PlayCourse {
public:
    // Seconds the boot bar takes to fill, so it is seen even when loading is instant.
    static constexpr float kBootSeconds = 1.0f;

    // Registers scene 0 (boot) and scene 1 (the course). `onPlayer` hears of each player
    // the course builds, so the desktop controls can reach its touch interface.
    static void Register(engine::Engine& engine, std::function<void(const PlayerPrefab&)> onPlayer);
};

}  // namespace app
