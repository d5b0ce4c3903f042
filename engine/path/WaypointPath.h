#pragma once
// A route of world points, walked from the first to the last; a closed path goes on
// from the last back to the first. Scene assembly authors the points.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class WaypointPath : public Component {
public:
    std::vector<Vector3> waypoints;
    bool closed = false;

    int count() const { return static_cast<int>(waypoints.size()); }
    // Along the points in order (and back to the first when closed).
    float Length() const;
};

}  // namespace engine
