#pragma once
// Outcome of a navigation query. Nothing here throws: every failure is one of these.

namespace engine {

enum class NavStatus {
    Ok,            // done, the whole way
    Partial,       // the end cannot be reached; the path stops at the closest reachable point
    NoMesh,        // nothing baked
    OffMesh,       // no walkable surface within the search extents of the point
    StartOffMesh,  // no walkable surface within the search extents of the start
    EndOffMesh,    // ... of the end
    InvalidInput,  // NaN or infinite coordinates, an empty buffer
    Failed,        // the query itself failed
};

const char* NavStatusName(NavStatus status);

}  // namespace engine
