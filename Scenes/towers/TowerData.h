#pragma once
// A tower (one map of the game scene) as data, read from content/towers/towerN.json.
// Every position in a tower file is relative to the tower's `origin`: the builder and
// the autopilot add the origin (WorldPoint) to place it in the game scene, where the
// five towers stand side by side. Entities carry stable string ids; a checkpoint's
// number, a zone's index and a teleport target's index are their positions in their
// lists, as the game itself numbers them.
#include <string>
#include <vector>

#include "Scenes/towers/TowerObjects.h"
#include "Scenes/towers/TowerPolice.h"
#include "Scripts/Player/MissionCheckPoint.h"
#include "engine/math/Math.h"

// An axis-aligned box in tower coordinates (a yaw turns it about its centre).
struct TowerBox {
    engine::Vector3 center{0.0f};
    engine::Vector3 size{1.0f};
    float yaw = 0.0f;
};

enum class TowerPieceKind {
    Block,      // solid ground, walls, ledges
    ClimbWall,  // a wall the player climbs (layer "Clamb")
    SlideBar,   // a bar the player slides under
};

// A solid piece of geometry: a box, or a triangle mesh when `vertices` is not empty.
struct TowerPiece {
    std::string id;
    TowerPieceKind kind = TowerPieceKind::Block;
    TowerBox box;
    std::string layer = "Ground";
    std::string tag = "Untagged";
    std::string material;
    // Mesh pieces: vertices relative to box.center, three indices per triangle.
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    bool IsMesh() const { return !vertices.empty(); }
};

// A moving platform (layer "Obstacle") that goes from waypoint to waypoint at `speed`
// units a second, resting `pause` seconds at each, and back again (or round, when
// `loop`). Its position is a pure function of the game clock.
struct TowerPlatform {
    std::string id;
    engine::Vector3 size{1.0f};
    std::vector<engine::Vector3> waypoints;
    float speed = 1.0f;
    float pause = 0.0f;
    bool loop = false;
    std::string material;
};

enum class TowerLauncherKind { Fan, JumpPad };

// A fan or a jump pad, as the player's launcher takes it: a trigger volume, and the
// push from the volume's centre toward `direction` (the Finish point, relative to it).
struct TowerLauncher {
    std::string id;
    TowerLauncherKind kind = TowerLauncherKind::Fan;
    TowerBox volume;
    engine::Vector3 direction{0.0f, 1.0f, 0.0f};
    float power = 3.0f;    // jump pad: multiple of the jump force
    float powMove = 1.0f;  // fan: strength of the push
    bool isDelay = false;  // cycles 5 s on, timeDelay off
    float timeDelay = 2.0f;
    std::string material;
};

// A trigger volume that kills (tag "DeadZone").
struct TowerDeadZone {
    std::string id;
    TowerBox volume;
};

// --- route hints: how the autopilot gets from one respawn point into the next volume ---

enum class RouteMove { Run, Jump, DoubleJump, Slide, Climb, Wait, WaitPlatform, Ride, Teleport };

struct RouteStep {
    RouteMove move = RouteMove::Run;
    // run, jump, doubleJump, slide, climb, ride, teleport: the goal in tower coordinates.
    engine::Vector3 to{0.0f};
    // wait: seconds standing still.
    float seconds = 0.0f;
    // waitPlatform: until platform `platform` has its centre within `within` of `near`.
    std::string platform;
    engine::Vector3 near{0.0f};
    float within = 0.0f;
};

struct TowerCheckpoint {
    std::string id;
    // The "CheckPoint" trigger crossed to reach it.
    TowerBox volume;
    // Where a respawn at this checkpoint puts the feet, and the yaw faced there.
    engine::Vector3 respawn{0.0f};
    float yaw = 0.0f;
    MissionCheckPoint mission = MissionCheckPoint::Find_a_way_out;
    std::string materialUnreached;
    std::string materialReached;
    std::vector<RouteStep> route;
};

// A movement order handed to racers (stateMove FollowPath 0, ToMove 1, Jump 2).
struct TowerOrder {
    int stateMove = 0;
    std::string path;  // FollowPath: a named path
    engine::Vector3 target{0.0f};
    float targetYaw = 0.0f;
    engine::Vector3 moveLeftRight{0.0f};
    bool isRotation = false;
};

struct TowerSteeringTrigger {
    std::string id;
    TowerBox volume;
    int typeAiMove = 1;  // AutoMove 0, MoveFromPoint 1
    std::vector<TowerOrder> orders;
};

// An enemy spawn zone; its index (the game's idPoint) is its position in the list.
struct TowerZone {
    std::string id;
    engine::Vector3 position{0.0f};
    float yaw = 0.0f;
    float randomPos = 5.0f;
    std::vector<TowerOrder> orders;
    std::vector<TowerSteeringTrigger> triggers;
};

struct TowerPath {
    std::string id;
    std::vector<engine::Vector3> points;
    bool closed = false;
};

struct TowerTeleportTarget {
    std::string id;
    engine::Vector3 position{0.0f};
    float yaw = 0.0f;
};

// An "ActionMap" volume; `data` indexes the tower's teleport targets.
struct TowerTeleport {
    std::string id;
    TowerBox volume;
    int data = 0;
};

struct TowerGoal {
    engine::Vector3 posGoal{0.0f};
    TowerBox lineGoal;
    // Objects tagged "Goal" (switched off when touched).
    std::vector<TowerDeadZone> goalObjects;
    TowerBox winEnemy;
    // Where the two win enemies stand.
    std::vector<engine::Vector3> winSpots;
    // From the last checkpoint's respawn point across the goal line.
    std::vector<RouteStep> route;
};

struct TowerLevel {
    engine::Vector3 startPos{0.0f};
    float maxMapYValue = 0.0f;
    float startYaw = 0.0f;
};

struct TowerData {
    std::string version;
    std::string id;
    std::string name;
    int mapId = 0;
    engine::Vector3 origin{0.0f};
    TowerLevel level;
    std::vector<TowerPiece> pieces;
    std::vector<TowerPlatform> platforms;
    std::vector<TowerLauncher> launchers;
    // The void below: touching it kills.
    TowerDeadZone voidZone;
    std::vector<TowerDeadZone> deadZones;
    std::vector<TowerCheckpoint> checkpoints;
    TowerGoal goal;
    std::vector<TowerZone> zones;
    std::vector<TowerPath> paths;
    std::vector<TowerTeleportTarget> teleportTargets;
    std::vector<TowerTeleport> teleports;
    TowerObjects objects;
    std::vector<TowerPolice> police;

    engine::Vector3 WorldPoint(const engine::Vector3& local) const { return origin + local; }
    const TowerPlatform* FindPlatform(const std::string& platformId) const {
        for (const TowerPlatform& p : platforms)
            if (p.id == platformId) return &p;
        return nullptr;
    }
};

// What the game scene shares: the maps in map-id order (tower file ids), the racer limit
// and the mini-game arena's placement.
struct GameData {
    std::string version;
    std::vector<std::string> maps;
    int MaxAiActivity = 5;
    engine::Vector3 arenaOrigin{0.0f};
    engine::Vector3 posTeleMinigame{0.0f};
    std::vector<std::string> arenaVariants;
};
