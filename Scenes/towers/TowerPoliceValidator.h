#pragma once
// What a tower's police must hold together: well-formed ids unique among the police and
// the tower's other entities, someone to patrol, and a patrol area and a place to stand
// on walkable ground, so the navigation mesh baked at load holds them.
#include "Scenes/towers/TowerData.h"
#include "Scenes/towers/TowerIssues.h"

class TowerPoliceValidator {
public:
    static void Validate(const TowerData& tower, TowerIssues& issues);
};
