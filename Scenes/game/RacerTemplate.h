#pragma once
// The racer the map controller's pool copies: a kinematic sphere on the "Enemy" layer
// under the racer's controller and its name label's order. Stands in for the racers'
// own prefab until they have a body of their own; scenes and test fixtures share it.
#include "engine/core/Engine.h"

class RacerTemplate {
public:
    static constexpr float kRadius = 0.5f;
    static engine::Prefab Make();
};
