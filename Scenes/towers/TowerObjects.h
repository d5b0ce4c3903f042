#pragma once
// A tower's level objects as data: sprung traps, treacherous platforms, rolling balls,
// booster and skin stands, weapon zones and the map's scrolling materials. All optional:
// a tower without them reads as before. Positions are tower coordinates, like the rest.
#include <optional>
#include <string>
#include <vector>

#include "Scenes/towers/TowerArena.h"
#include "Scenes/towers/TowerDevices.h"
#include "Scripts/Gameplay/Items/BoosterType.h"
#include "Scripts/Trap/typeTrap.h"
#include "engine/math/Math.h"

// A sprung trap (S_TrapController): its trigger box, and the deadly box it shows when it
// springs (relative to the trigger's centre, unturned).
struct TowerTrap {
    std::string id;
    engine::Vector3 center{0.0f};
    engine::Vector3 size{1.0f};
    engine::Vector3 deathCenter{0.0f};
    engine::Vector3 deathSize{1.0f};
    bool useForBot = false;
    bool isTrapBear = false;
    float timeDisable = 0.0f;
    float timeOff = 0.0f;
    bool isFly = false;
    float Pow = 10.0f;
    std::string material;
};

// A platform that falls, tilts or hides a while after the player steps on it (S_TrapFall).
struct TowerFallPlatform {
    std::string id;
    engine::Vector3 center{0.0f};
    engine::Vector3 size{1.0f};
    ::typeTrap typeTrap = ::typeTrap::Fall;
    float timeDelay = 2.0f;
    bool isContinueWhenGetOut = true;
    bool isReset = true;
    engine::Vector3 agleRotation{0.0f};
    std::string material;
};

// A ball rolling from `start` toward +Z (S_TrapBall) until `timeOut`.
struct TowerBall {
    std::string id;
    engine::Vector3 start{0.0f};
    float radius = 1.0f;
    float powBall = 1200.0f;
    float powGravity = -1000.0f;
    float timeOut = 10.0f;
};

// A booster or skin stand (S_ItemBooster), in the order the map counts them.
struct TowerBoosterStand {
    std::string id;
    engine::Vector3 center{0.0f};
    engine::Vector3 size{1.0f};
    BoosterType boosterType = BoosterType::Shield;
    bool specialSkin = false;
};

// A "DeadZone" volume that swings a weapon (S_SpoonAttack) at whoever comes in.
struct TowerWeaponZone {
    std::string id;
    engine::Vector3 center{0.0f};
    engine::Vector3 size{1.0f};
    float Pow = 100.0f;
    engine::Vector3 dir{0.0f, 0.0f, 1.0f};
};

enum class TowerSceneryKind {
    Pulse,         // a box whose material's alpha pulses (S_ChangeColor)
    Sleep,         // sleep marks that come on one by one above a spot (S_SleepEffect)
    ConstantSize,  // a sign that faces the camera at one apparent size (S_WorldObjectConstantSizeBrimvale)
};

struct TowerScenery {
    std::string id;
    TowerSceneryKind kind = TowerSceneryKind::Pulse;
    engine::Vector3 position{0.0f};
    engine::Vector3 size{1.0f};
    std::string material;
    float startColor = 1.0f;  // pulse: the alpha it starts from
    int marks = 3;            // sleep
    float FixedSize = 0.005f; // constant size
    bool isScale = true;
};

struct TowerObjects {
    std::vector<TowerTrap> traps;
    std::vector<TowerFallPlatform> fallPlatforms;
    std::vector<TowerBall> balls;
    std::vector<TowerBoosterStand> boosterStands;
    // The skin each skin stand offers, by stand order (S_MapFirst.listSkinSpawn).
    std::vector<int> listSkinSpawn;
    std::vector<TowerWeaponZone> weaponZones;
    // Materials whose texture scrolls (S_MapFirst.listMatChangeOffset) at `scrollSpeed`.
    std::vector<std::string> scrollMaterials;
    float scrollSpeed = 1.0f;
    std::vector<TowerScenery> scenery;
    std::vector<TowerDevice> devices;
    // The tower's way into the mini-game arena, if it has one.
    std::optional<TowerArenaEntry> arena;
};
