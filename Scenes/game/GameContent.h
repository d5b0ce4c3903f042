#pragma once
// What the game scene is built from: the game file (map order, racer limit) and the
// towers it names, read once per run and shared by every build of the scene.
#include <memory>
#include <string>
#include <vector>

#include "Scenes/towers/TowerData.h"

struct GameContent {
    GameData game;
    // In map-id order.
    std::vector<TowerData> towers;

    // The tower of a map id, or null.
    const TowerData* Tower(int mapId) const;

    // content/game.json when `gameFile` is empty. A file with faults gives each fault as
    // a logged line and no towers: the scene still builds, with no maps.
    static std::shared_ptr<const GameContent> Load(const std::string& gameFile = {});
};
