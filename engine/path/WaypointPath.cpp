/*
 * Sums the straight legs between neighbouring waypoints, giving 0 for fewer than two points.
 */
#include "engine/path/WaypointPath.h"

namespace engine {

float WaypointPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < waypoints.size(); ++i)
        length += Distance(waypoints[i - 1], waypoints[i]);
    if (closed && waypoints.size() > 1) length += Distance(waypoints.back(), waypoints.front());
    return length;
}

}  // namespace engine
