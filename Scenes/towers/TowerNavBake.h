#pragma once
// The navigation mesh police walk, baked at load from the solid boxes of the towers that
// have police (straight from their data, so maps switched off still count), on the
// "Ground" layer only.
#include <vector>

#include "Scenes/towers/TowerData.h"
#include "engine/nav/NavMeshBaker.h"

namespace engine {
class Engine;
class NavInputGeometry;
}  // namespace engine

class TowerNavBake {
public:
    // Adds the tower's ground boxes, in world coordinates, to `geometry`; with `within`
    // (tower coordinates), only those that reach into it.
    static void AddGround(const TowerData& tower, engine::NavInputGeometry& geometry,
                          const TowerBox* within = nullptr);
    // Bakes the scene's mesh when some tower has police; false (and nothing baked) otherwise
    // or on failure (logged by the baker).
    static bool Bake(engine::Engine& engine, const std::vector<TowerData>& towers, engine::NavBakeReport& report);
};
