#pragma once
// The scene event of an "ActionMap" teleport volume: the player walking in hands the
// volume's action to its map root and the map root teleports the player behind a fade.
#include "engine/core/Component.h"

class S_ActionGame;
class S_MapFirst;

class TowerTeleportTrigger : public engine::Component {
public:
    // --- configured ---
    S_MapFirst* map = nullptr;
    S_ActionGame* action = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};
