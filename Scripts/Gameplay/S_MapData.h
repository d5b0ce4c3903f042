#pragma once
// A map's data holder: its spawn zones, checkpoint markers, checkpoint transforms
// (entry i is where checkpoint id i + 1 respawns the player), goal and win enemies.
#include <vector>

#include "engine/core/Component.h"

class S_AiController;
class S_PointCheckOrder;
class S_PointManager;

class S_MapData : public engine::Component {
public:
    std::vector<S_PointManager*> listPointMangers;
    std::vector<S_PointCheckOrder*> listTransformOrders;
    std::vector<engine::Transform*> ListCheckPoints;
    engine::Transform* posGoal = nullptr;
    std::vector<S_AiController*> EnemyWins;

    // Copies the lists into the map controller's current-map fields.
    void SetData(class S_MapController& controller) const;
};
