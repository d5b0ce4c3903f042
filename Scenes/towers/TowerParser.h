#pragma once
// Turns a tower file's JSON into TowerData, and content/game.json into GameData, checking
// the form of every field (keys, types, ranges). What the fields mean together (ids,
// references, counts, routes) is TowerValidator's.
#include "Scenes/towers/TowerData.h"
#include "Scenes/towers/TowerIssues.h"
#include "engine/core/Json.h"

class TowerParser {
public:
    static TowerData ParseTower(const engine::Json& root, TowerIssues& issues);
    static GameData ParseGame(const engine::Json& root, TowerIssues& issues);
};
