#pragma once
// A movement order authored on spawn zones and steering triggers.
#include "Scripts/Enemy/stateMove.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
class WaypointPath;
}  // namespace engine

struct MC_InforPoin {
    ::stateMove stateMove = ::stateMove::FollowPath;
    engine::WaypointPath* Path = nullptr;
    engine::Transform* target = nullptr;
    // Sideways drift of an auto-run, in the racer's own axes.
    engine::Vector3 MoveLeftRight{0.0f};
    // First turn to the target's orientation.
    bool isRotation = false;
};
