#pragma once
// The game scene's own record of what it assembled, for the runs that drive it from
// outside (the autopilot, the sim, benchmarks): the player, the start camera and the
// towers it was built from. Found with FindObjectOfType.
#include <memory>

#include "Scenes/PlayerPrefab.h"
#include "engine/core/Component.h"

struct GameContent;

class GameSceneRefs : public engine::Component {
public:
    PlayerPrefab player;
    engine::Object* cameraStart = nullptr;
    std::shared_ptr<const GameContent> content;
};
