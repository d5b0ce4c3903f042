#pragma once
// Police officers and background NPCs standing in a tower: where each stands, the boxes it
// patrols (on walkable ground, baked into the navigation mesh at load) and what it changes
// from its kind's shipped data.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

enum class TowerPoliceKind { Officer, Npc };

// Values a placed character takes instead of its kind's data; absent ones keep the default.
struct TowerPoliceData {
    std::optional<float> speedWalk;
    std::optional<float> speedRun;
    std::optional<float> timeOut;
    std::optional<float> radiusLook;
    std::optional<float> AngleLook;
};

struct TowerPoliceArea {
    engine::Vector3 center{0.0f};
    engine::Vector3 size{1.0f};
};

struct TowerPolice {
    std::string id;
    TowerPoliceKind kind = TowerPoliceKind::Officer;
    engine::Vector3 position{0.0f};
    float yaw = 0.0f;
    std::vector<TowerPoliceArea> patrolAreas;
    TowerPoliceData data;
};
