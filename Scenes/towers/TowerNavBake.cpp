/*
 * Gathers the ground boxes of the towers with police into one geometry in world coordinates, then
 * has the navigation subsystem bake them together in a single call.
 */
#include "Scenes/towers/TowerNavBake.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "Scenes/GameLayers.h"
#include "Scenes/towers/TowerGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/nav/Navigation.h"

void TowerNavBake::AddGround(const TowerData& t, engine::NavInputGeometry& geometry, const TowerBox* within) {
    for (const TowerPiece& p : t.pieces) {
        // Mesh pieces are slopes and scenery in these towers, not patrol ground.
        if (p.IsMesh() || p.layer != "Ground") continue;
        // Both boxes are still in tower coordinates here; only the matrix below goes to the world.
        if (within && !TowerGeometry::Overlap(*within, p.box)) continue;
        // Translate comes before rotate, so the box turns about its own centre rather than
        // swinging around the origin.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), t.WorldPoint(p.box.center));
        m = glm::rotate(m, glm::radians(p.box.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
        geometry.AddBox(m, glm::vec3(0.0f), p.box.size, GameLayers::Ground);
    }
}

bool TowerNavBake::Bake(engine::Engine& e, const std::vector<TowerData>& towers, engine::NavBakeReport& report) {
    engine::NavInputGeometry geometry(engine::Layers::Bit(GameLayers::Ground));
    for (const TowerData& t : towers)
        if (!t.police.empty()) AddGround(t, geometry);
    // Also reached when police towers have no usable ground box; `report` is then left as it was.
    if (geometry.Empty()) return false;
    return e.GetSubsystem<engine::Navigation>().Bake(geometry, {}, &report);
}
