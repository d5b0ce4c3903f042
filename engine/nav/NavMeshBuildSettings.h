#pragma once
// What a bake needs to know about the walkers and how finely to sample the course.
// Distances are world units; the defaults fit a character about 2 units tall, 0.5 wide
// in radius, which is every walker the game has.
#include <glm/vec3.hpp>

namespace engine {

struct NavMeshBuildSettings {
    // Voxel size across (x, z) and up (y). Half the radius across keeps narrow gaps honest.
    float cellSize = 0.25f;
    float cellHeight = 0.2f;

    float agentHeight = 2.0f;     // headroom needed to stand
    float agentRadius = 0.5f;     // the mesh keeps this far from walls and edges
    float agentMaxClimb = 0.4f;   // highest step walked up or down
    float agentMaxSlope = 45.0f;  // degrees

    // Islands smaller than this (square units) are dropped; regions smaller than the merge
    // size are folded into neighbours, which keeps the polygon count down.
    float minRegionArea = 2.0f;
    float mergeRegionArea = 20.0f;

    float maxEdgeLength = 12.0f;          // long border edges are split
    float maxSimplificationError = 1.3f;  // in cells, how far borders may drift when simplified
    float detailSampleDistance = 1.5f;    // height samples for the detail mesh (0: none)
    float detailSampleMaxError = 0.2f;

    // The course is cut into square tiles of this many cells, baked on several threads. A
    // tile's cost grows with the floors stacked in it, so towers want smallish tiles.
    int tileSize = 48;
    int bakeThreads = 4;

    // How far a query point may lie from the mesh and still be taken onto it (half sizes).
    glm::vec3 searchExtents{2.0f, 4.0f, 2.0f};
    // Search budget of one path query; a path that needs more comes back truncated.
    int queryMaxNodes = 8192;
};

}  // namespace engine
