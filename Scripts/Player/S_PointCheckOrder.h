#pragma once
// A checkpoint marker, beside the "CheckPoint" trigger: its checkpoint id, the facing a
// respawn here takes, its mission text and its reached / unreached look.
#include <array>
#include <memory>
#include <string>

#include "Scripts/Player/MissionCheckPoint.h"
#include "engine/core/Component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class S_PointCheckOrder : public engine::Component {
public:
    // Checkpoint id of this marker (its list position + 1, written by the map controller).
    int order = 0;
    // Yaw in degrees the player and the camera take when respawning here.
    float rotation = 0.0f;
    engine::Renderer* renderCheckPoint = nullptr;
    // 0: unreached, 1: reached.
    std::array<std::shared_ptr<engine::Material>, 2> listMaterials{};
    MissionCheckPoint Mission = MissionCheckPoint::Find_a_way_out;

    // Shown as reached (the look the renderer has is what tests read).
    bool isReached = false;

    void GetKey();
    void TurnCheckpoint(bool isTurn);
    void GetDataCheckPoint(int& idOrder, std::string& mission) const;
};
