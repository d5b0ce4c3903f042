#pragma once
// The rocket the player fires. For now it only keeps the path it is given; the flight
// itself (turning, flying, hitting, exploding) is still to come.
#include <span>
#include <vector>

#include "engine/core/Engine.h"

class S_RocketFly : public engine::Component {
public:
    // Launch along the points; entry 0 is where the pool placed the rocket.
    void SetDataFire(std::span<const engine::Vector3> positions);

    std::vector<engine::Vector3> listPostMove;
};
