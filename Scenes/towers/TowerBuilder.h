#pragma once
// Builds a map of the game scene from a tower's data, in one batch so that every
// component wakes with its configured fields set: the map root (S_MapFirst, S_MapData,
// P_LevelBehaviour) and under it the geometry, platforms, launchers, dead zones,
// checkpoints (trigger, marker and respawn point in one object), spawn zones with their
// steering triggers, paths, teleports and the goal. A tower that does not validate is
// refused whole. The game scene wires what comes back into S_MapController.listMap and
// S_MapManager.levelDataInfo.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Scenes/towers/TowerArenaBuilder.h"
#include "Scenes/towers/TowerData.h"
#include "Scenes/towers/TowerIssues.h"
#include "Scenes/towers/TowerObjectBuilder.h"
#include "Scenes/towers/TowerPoliceBuilder.h"
#include "Scripts/Game/S_LevelData.h"

namespace engine {
class Engine;
class Object;
class Transform;
}  // namespace engine
class S_MapData;
class S_MapFirst;
class S_PointCheckOrder;
class S_PointManager;
class TowerPlatformMover;

struct TowerBuild {
    engine::Object* root = nullptr;
    S_MapFirst* map = nullptr;
    S_MapData* data = nullptr;
    // World coordinates, for S_MapManager.levelDataInfo[mapId].
    S_LevelData levelData;
    float startYaw = 0.0f;
    std::vector<S_PointCheckOrder*> markers;
    std::vector<S_PointManager*> zones;
    std::vector<std::pair<std::string, TowerPlatformMover*>> platforms;
    TowerObjectBuild objects;
    TowerPoliceBuild police;

    TowerPlatformMover* Platform(const std::string& id) const;
};

// The mini-game arena's placeholder: its root, its variants (switched off) and where the
// player lands in it, for S_MapController's mini-game fields.
struct ArenaBuild {
    engine::Transform* miniGame = nullptr;
    std::vector<engine::Object*> variants;
    // Each variant's red-light, green-light course, by variant.
    std::vector<ArenaCourse> courses;
    engine::Transform* posTeleMinigame = nullptr;
};

class TowerBuilder {
public:
    // Validates, then builds under `parent` (may be null). Nothing is built when the
    // tower is refused; the reasons are in `issues`.
    static std::optional<TowerBuild> Build(engine::Engine& engine, const TowerData& tower,
                                           TowerIssues& issues, engine::Transform* parent = nullptr);
    // Reads, validates and builds a tower file.
    static std::optional<TowerBuild> BuildFile(engine::Engine& engine, const std::string& path,
                                               TowerIssues& issues, engine::Transform* parent = nullptr);
    static ArenaBuild BuildArena(engine::Engine& engine, const GameData& game,
                                 engine::Transform* parent = nullptr);
};
