#pragma once
// An enemy racer's controller. Stand-in until the racers land: the members the map
// controller, the spawn zones and the steering triggers call, each recorded. A placed
// racer stands where it was placed, active.
#include <vector>

#include "Scripts/ControlPlayer/S_CharactorController.h"
#include "Scripts/Enemy/MC_InforPoin.h"
#include "Scripts/Enemy/MC_typeAiMove.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

class S_AiController : public S_CharactorController {
public:
    // The pool has handed this racer out; never cleared again.
    bool IsRegister = false;
    MC_typeAiMove typeAiMove = MC_typeAiMove::AutoMove;

    // What the racer was told, for tests.
    struct Placement {
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{};
        float randomPos = 0.0f;
        bool isMove = false;
        double time = 0.0;
    };
    std::vector<Placement> placements;
    int stateMoves = 0;
    int autoMoves = 0;
    int winMoves = 0;
    engine::Transform* pointCurrent = nullptr;

    // Placed at `pos` with a random sideways scatter; when `isMove`, activated and given
    // its first order.
    void initEnemy(engine::Transform& pos, const MC_InforPoin& inforPoin, const engine::Quaternion& quater,
                   float randomPos, bool isMove);
    void SetStateMove(const MC_InforPoin& inforPoin);
    void ChangeAutoMove(const engine::Vector3& MoveLeftRight, engine::Transform* point);
    void SetMoveWin();
};
