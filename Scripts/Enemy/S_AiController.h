#pragma once
// An enemy racer's controller: placement at a spawn zone, authored movement orders and
// forward runs, the slap loop, the reaction to being slapped, death and recycling.
#include "Scripts/ControlPlayer/S_CharactorController.h"
#include "Scripts/Enemy/MC_InforPoin.h"
#include "Scripts/Enemy/MC_typeAiMove.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class PathFollower;
class Transform;
}  // namespace engine
class S_AiProcessState;
class S_AutoMoveAi;
class S_PlayerAnimationHandler;

class S_AiController : public S_CharactorController {
public:
    engine::PathFollower* pathFollower = nullptr;
    float powJump = 100.0f;
    float speed = 10.0f;
    float speedCur = 10.0f;
    S_AutoMoveAi* autoAi = nullptr;
    S_AiProcessState* aiState = nullptr;
    S_PlayerAnimationHandler* anim = nullptr;
    // The pool has handed this racer out; never cleared again.
    bool IsRegister = false;
    bool isDie = false;
    MC_typeAiMove typeAiMove = MC_typeAiMove::AutoMove;
    // The steering trigger whose forward run is in force.
    engine::Transform* pointCurrent = nullptr;
    engine::RoutineHandle corouSlap;
    // Slapped: no more orders or slaps until placed again.
    bool isSlapping = false;

    static constexpr float kPlacedScale = 6.0f;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kJumpSeconds = 1.5f;
    static constexpr float kJumpDownAfterSeconds = 0.75f;
    static constexpr float kSlapDieSeconds = 3.0f;
    static constexpr float kMovingVelocity = 2.0f;

    // Placed at `pos` with a random sideways scatter; when `isMove`, activated and given
    // its first order.
    void initEnemy(engine::Transform& pos, const MC_InforPoin& inforPoin, const engine::Quaternion& quater,
                   float randomPos, bool isMove);
    // A null order, like a null order given later, sends the racer back to the pool.
    void initEnemy(engine::Transform& pos, const MC_InforPoin* inforPoin, const engine::Quaternion& quater,
                   float randomPos, bool isMove);
    void SetStateMove(const MC_InforPoin& inforPoin);
    // A null order deactivates the racer and hands it back for recycling.
    void SetStateMove(const MC_InforPoin* inforPoin);
    void ChangeAutoMove(const engine::Vector3& MoveLeftRight, engine::Transform* point);
    void SetMoveWin();
    void BeSlap(const engine::Vector3& dir, float pow) override;
    void StartMove(const MC_InforPoin& inforPoin);
    void SetSpeed(float value);
    void StopMove();
    void DieEnemy();
    void InitAgain();

    bool slapLoopRunning() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Ie_Slap();
    void StartSlapLoop();
    void CancelStaleCalls();
    void ToMove(const engine::Transform& target);
    void JumpTo(const engine::Transform& target);
    static engine::Vector3 Jitter();
};
