#pragma once
// Scene 1, "MainScene": the five towers side by side, the player, the start and play
// cameras, the hub, the game flow and map controllers with their data, the enemy
// template and names, the loading overlay and the interface seams the run calls.
#include <memory>

namespace engine {
class Engine;
}
struct GameContent;
class GameSceneRefs;

class GameScene {
public:
    static constexpr int kBuildIndex = 1;
    static constexpr const char* kName = "MainScene";

    static GameSceneRefs& Build(engine::Engine& engine, std::shared_ptr<const GameContent> content);
};
