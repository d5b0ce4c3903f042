#include "Scripts/Enemy/S_AiController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {
// The racers' sideways spread along x: whole numbers from -5 to 4.
constexpr int kScatterXMin = -5;
constexpr int kScatterXMax = 5;
}  // namespace

void S_AiController::initEnemy(engine::Transform& pos, const MC_InforPoin& inforPoin,
                               const engine::Quaternion& quater, float randomPos, bool isMove) {
    IsRegister = true;
    const engine::Vector3 offset(static_cast<float>(engine::Random::Range(kScatterXMin, kScatterXMax)), 0.0f,
                                 engine::Random::Range(-randomPos, randomPos));
    transform().SetPosition(pos.position() + offset);
    if (isMove) {
        gameObject().SetActive(true);
        SetStateMove(inforPoin);
    }
    transform().SetRotation(quater);
    placements.push_back({transform().position(), quater, randomPos, isMove, engine().time().time});
}

void S_AiController::SetStateMove(const MC_InforPoin& inforPoin) {
    typeAiMove = MC_typeAiMove::MoveFromPoint;
    ++stateMoves;
}

void S_AiController::ChangeAutoMove(const engine::Vector3& MoveLeftRight, engine::Transform* point) {
    // The same trigger is obeyed once.
    if (point && point == pointCurrent) return;
    pointCurrent = point;
    typeAiMove = MC_typeAiMove::AutoMove;
    ++autoMoves;
}

void S_AiController::SetMoveWin() {
    gameObject().SetActive(true);
    typeAiMove = MC_typeAiMove::AutoMove;
    ++winMoves;
}
