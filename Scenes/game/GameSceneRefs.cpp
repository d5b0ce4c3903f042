/*
 * Finds a tower's moving platform by map id and platform id, giving null for an index outside
 * towers or an id the tower lacks.
 */
#include "Scenes/game/GameSceneRefs.h"

#include <string>

#include "Scenes/towers/TowerPlatformMover.h"

const engine::Transform* GameSceneRefs::Platform(int mapId, std::string_view id) const {
    if (mapId < 0 || mapId >= static_cast<int>(towers.size())) return nullptr;
    const TowerPlatformMover* mover = towers[static_cast<std::size_t>(mapId)].Platform(std::string(id));
    return mover ? &mover->transform() : nullptr;
}
