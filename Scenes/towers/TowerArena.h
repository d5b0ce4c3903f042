#pragma once
// A tower's way into the mini-game arena: the entry trigger (TelePlayer), the point the
// player comes back to when it leaves, and how many arena bots must fall to win it. The
// arena itself, and which of its variants a map shows, belong to the game file.
#include <string>

#include "engine/math/Math.h"

struct TowerArenaEntry {
    std::string id;
    engine::Vector3 center{0.0f};
    engine::Vector3 size{1.0f};
    engine::Vector3 posStart{0.0f};  // feet, where the player comes back
    float posStartYaw = 0.0f;
    int countBot = 8;
    // The checkpoint the entry stands after (0: the start): a visit leaves from there.
    int afterCheckpoint = 0;
};
