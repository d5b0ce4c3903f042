#pragma once
// Scene 0: the service managers (kept alive across the scene change by themselves) and
// the boot bar whose loader brings in the game scene.
#include "engine/core/Json.h"

namespace engine {
class Engine;
}
class S_LoadingGame;

class BootScene {
public:
    static constexpr int kBuildIndex = 0;
    static constexpr const char* kName = "BootScene";

    // Builds the scene; the managers are made with the advertising configuration.
    static S_LoadingGame& Build(engine::Engine& engine, const engine::Json& adsConfig);
};
