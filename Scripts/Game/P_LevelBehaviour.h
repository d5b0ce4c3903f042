#pragma once
// On a map's level object: when it wakes it records its object as the hub's current
// map, names its checkpoint objects "CHECKPOINT <index>" (the last keeps its name) and
// then takes itself off the object.
#include <vector>

#include "engine/core/Component.h"

class P_LevelBehaviour : public engine::Component {
public:
    std::vector<engine::Object*> checkpoint;

protected:
    void Awake() override;
};
