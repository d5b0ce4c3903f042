#pragma once
// The game scene's own record of what it assembled, for the runs that drive it from
// outside (the autopilot, the sim, benchmarks): the player, the start camera and the
// towers it was built from. Found with FindObjectOfType.
#include "Scenes/ui/InterfaceButtons.h"
#include <memory>
#include <string_view>
#include <vector>

#include "Scenes/PlayerPrefab.h"
#include "Scenes/towers/TowerBuilder.h"
#include "engine/core/Component.h"
#include "engine/nav/NavMeshBaker.h"

struct GameContent;

class GameSceneRefs : public engine::Component {
public:
    PlayerPrefab player;
    engine::Object* cameraStart = nullptr;
    std::shared_ptr<const GameContent> content;
    // One per map id; an empty build (no root) for a tower that was refused.
    std::vector<TowerBuild> towers;
    // The built screens' buttons by name, for the autopilot and tests to tap.
    InterfaceButtons buttons;
    // The police navigation mesh's bake at load (not ok when no tower has police).
    engine::NavBakeReport navBake;

    // A moving platform of a map by its id, or null.
    const engine::Transform* Platform(int mapId, std::string_view id) const;
};
