#pragma once
// What a tower's devices must hold together: ids unique in the file, a material for what
// is drawn, a named key for a key device, a partner and event targets that exist, event
// members their target has, parts that move somewhere, and no solid part standing where
// a climber stands.
#include "Scenes/towers/TowerData.h"
#include "Scenes/towers/TowerIssues.h"

class TowerDeviceValidator {
public:
    static void Validate(const TowerData& tower, TowerIssues& issues);
};
