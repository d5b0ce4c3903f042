#pragma once
// Builds a tower's level objects under its map root, with their configured fields set:
// sprung traps, treacherous platforms, rolling balls, booster and skin stands (skin stands
// in order into S_MapFirst.listItemBoosters, with listSkinSpawn), weapon zones, the
// scrolling materials and scenery effects. Called from the tower builder inside its batch.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scenes/towers/TowerData.h"
#include "Scenes/towers/TowerDeviceBuilder.h"

namespace engine {
class Component;
class Engine;
class Material;
class Transform;
}  // namespace engine
class S_ItemBooster;
class S_MapFirst;
class S_SpoonAttack;
class S_TrapBall;
class S_TrapController;
class S_TrapFall;
class TelePlayer;

struct TowerObjectBuild {
    std::vector<S_TrapController*> traps;
    std::vector<S_TrapFall*> fallPlatforms;
    std::vector<S_TrapBall*> balls;
    std::vector<S_ItemBooster*> boosterStands;
    std::vector<S_SpoonAttack*> weaponZones;
    // By scenery entry: S_ChangeColor, S_SleepEffect or S_WorldObjectConstantSizeBrimvale.
    std::vector<engine::Component*> scenery;
    TowerDeviceBuild devices;
    // The map's entry into the mini-game arena, when it has one.
    TelePlayer* arenaEntry = nullptr;
};

class TowerObjectBuilder {
public:
    // The tower builder's shared materials, by name, so scrolling ones are the drawn ones.
    using MaterialLookup = std::function<std::shared_ptr<engine::Material>(const std::string&)>;

    static TowerObjectBuild Build(engine::Engine& engine, const TowerData& tower, engine::Transform& root,
                                  S_MapFirst& map, const MaterialLookup& material);
};
