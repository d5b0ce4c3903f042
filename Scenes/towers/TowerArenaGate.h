#pragma once
// Sits before a map's TelePlayer on its entry: a player going in takes the map's own
// count of bots to beat into the arena, which the map controller holds for every map.
#include "engine/core/Component.h"

class TelePlayer;

class TowerArenaGate : public engine::Component {
public:
    TelePlayer* entry = nullptr;
    int countBot = 8;

    void OnTriggerEnter(engine::Collider& other) override;
};
