#pragma once
// What a tower's arena entry must hold: a return point with ground under it and outside
// the entry, a checkpoint it stands after that the tower has, and no place on the route
// (start, respawn point, step) inside it: only a climber who means to go in goes in.
#include "Scenes/towers/TowerData.h"
#include "Scenes/towers/TowerIssues.h"

class TowerArenaValidator {
public:
    static void Validate(const TowerData& tower, TowerIssues& issues);
};
