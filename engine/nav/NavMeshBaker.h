#pragma once
// Turns course geometry into a navigation mesh: voxelise, find the walkable surface, cut it
// into convex polygons, tile by tile on a few threads. Slow (tenths of a second for a whole
// tower): bake at scene load, never per frame.
#include <memory>
#include <string>

#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshTileSet.h"

namespace engine {

struct NavBakeReport {
    bool ok = false;
    std::string error;  // why the bake failed, as logged
    int inputTriangles = 0;
    int tiles = 0;  // tiles with walkable surface
    int polygons = 0;
    double seconds = 0.0;
};

class NavMeshBaker {
public:
    // Null on failure (empty or unusable geometry, bad settings), with the reason logged
    // and written to `report`.
    static std::unique_ptr<NavMesh> Bake(const NavInputGeometry& geometry,
                                         const NavMeshBuildSettings& settings = {},
                                         NavBakeReport* report = nullptr);

    // The tiles alone, for caching. False on failure, as above.
    static bool BakeTiles(const NavInputGeometry& geometry, const NavMeshBuildSettings& settings,
                          NavMeshTileSet& tiles, NavBakeReport* report = nullptr);
};

}  // namespace engine
