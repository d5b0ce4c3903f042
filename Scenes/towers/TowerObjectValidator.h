#pragma once
// What a tower's level objects must hold together: unique ids, a material for what is
// drawn, a tilt for tilting platforms, a skin for every skin stand, scrolling materials
// that the tower uses, and weapon zones that no route step or respawn point stands in.
#include "Scenes/towers/TowerData.h"
#include "Scenes/towers/TowerIssues.h"

class TowerObjectValidator {
public:
    static void Validate(const TowerData& tower, TowerIssues& issues);
};
