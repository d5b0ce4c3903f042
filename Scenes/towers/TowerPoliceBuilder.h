#pragma once
// Places a tower's officers and background NPCs from the police prefab, each with its
// patrol areas (unseen boxes whose bounds the mover picks points in) and its data. The
// navigation mesh they walk is baked by the scene once every tower stands.
#include <memory>
#include <vector>

#include "Scenes/prefabs/PolicePrefab.h"
#include "Scenes/towers/TowerData.h"
#include "Scripts/Enemy/ProcessBotPolice/S_DataBotPolice.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

// What a tower's police came to: the prefab's parts, and the data they point at (shared,
// so a copied build keeps it alive).
struct TowerPoliceBuild {
    std::vector<PoliceParts> parts;
    std::vector<std::shared_ptr<const S_DataBotPolice>> data;
};

class TowerPoliceBuilder {
public:
    static TowerPoliceBuild Build(engine::Engine& engine, const TowerData& tower, engine::Transform& group);
    // The kind's shipped data with the character's overrides.
    static S_DataBotPolice DataOf(const TowerPolice& police);
};
