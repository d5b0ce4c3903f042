#pragma once
// Checks of a tower's content beyond what the builder needs to build it: what the game
// does with it once it runs. Each checkpoint's marker and respawn point belong together,
// its mission is one this game plays, the map controller's spawn-zone table finds every
// zone it hands out, runs keep ground under the body, and no level object sits on a
// place the player is put back at.
#include "Scenes/towers/TowerData.h"
#include "Scenes/towers/TowerIssues.h"

class TowerContentChecks {
public:
    static void Check(const TowerData& tower, TowerIssues& issues);
};
