/*
 * Drives one racer through placement, orders, slaps and death. initEnemy resets what the last life
 * left and gives the first order; later orders replace one another through StopMove, so that a
 * path, a tween and automatic steering do not compete for the transform. A slap hands the racer to
 * physics and schedules its death, and InitAgain asks the map controller to place it anew. The
 * isSlapping and isDie flags gate both the orders and the slap loop.
 */
#include "Scripts/Enemy/S_AiController.h"

#include "Scripts/Enemy/S_AiProcessState.h"
#include "Scripts/Enemy/S_AutoMoveAi.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenService.h"

namespace {
// The racers' sideways spread along x: whole numbers from -5 to 4.
constexpr int kScatterXMin = -5;
constexpr int kScatterXMax = 5;
// An order's target is missed by -1 or 0 on x and z, never by a positive amount.
constexpr int kJitterMin = -1;
constexpr int kJitterMax = 1;
// Seconds between slaps: 3 or 4.
constexpr int kSlapGapMin = 3;
constexpr int kSlapGapMax = 5;
constexpr float kSlapHoldSeconds = 1.0f;
constexpr float kRecycleMinSeconds = 0.5f;
constexpr float kRecycleMaxSeconds = 1.0f;

// Names of the delayed calls, so a re-placed racer can drop what its last life left behind.
constexpr const char* kInvokeSlapDie = "DelayDie";
constexpr const char* kInvokeJumpDown = "JumpDown";
constexpr const char* kInvokeRecycle = "InitAiAgain";
}  // namespace

void S_AiController::Awake() {
    if (!aiState) aiState = GetComponent<S_AiProcessState>();
    if (!autoAi) autoAi = GetComponent<S_AutoMoveAi>();
}

void S_AiController::OnEnable() {
    speedCur = speed;
}

void S_AiController::OnDisable() {
    // Deactivation ends the routine; a handle left behind would block the next loop.
    corouSlap = {};
}

engine::Vector3 S_AiController::Jitter() {
    return {static_cast<float>(engine::Random::Range(kJitterMin, kJitterMax)), 0.0f,
            static_cast<float>(engine::Random::Range(kJitterMin, kJitterMax))};
}

// --- placement ---

void S_AiController::initEnemy(engine::Transform& pos, const MC_InforPoin& inforPoin,
                               const engine::Quaternion& quater, float randomPos, bool isMove) {
    initEnemy(pos, &inforPoin, quater, randomPos, isMove);
}

// The pointer form accepts null, meaning there is no order. With isMove set, such a racer is
// switched on, then off again by SetStateMove and queued for recycling.
void S_AiController::initEnemy(engine::Transform& pos, const MC_InforPoin* inforPoin,
                               const engine::Quaternion& quater, float randomPos, bool isMove) {
    // A death still pending from an earlier slap would otherwise strike the newly placed racer.
    CancelStaleCalls();
    isSlapping = false;
    if (aiState) aiState->isSlapping = false;
    if (body) {
        // Undoes BeSlap, which frees the body. From here tweens, the path or the steering move the
        // racer, not forces.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        body->SetVelocity(engine::Vector3(0.0f));
        body->SetIsKinematic(true);
    }
    IsRegister = true;
    // Cleared before SetStateMove below, which ignores orders while isSlapping and switches off a
    // racer marked dead.
    isDie = false;
    const engine::Vector3 offset(static_cast<float>(engine::Random::Range(kScatterXMin, kScatterXMax)), 0.0f,
                                 engine::Random::Range(-randomPos, randomPos));
    transform().SetPosition(pos.position() + offset);
    if (isMove) {
        gameObject().SetActive(true);
        SetStateMove(inforPoin);
    }
    transform().SetRotation(quater);
    transform().SetLocalScale(engine::Vector3(kPlacedScale));
    StartSlapLoop();
}

void S_AiController::CancelStaleCalls() {
    CancelInvoke(kInvokeSlapDie);
    CancelInvoke(kInvokeJumpDown);
    if (aiState) aiState->CancelRecycle();
}

// --- orders ---

void S_AiController::SetStateMove(const MC_InforPoin& inforPoin) {
    SetStateMove(&inforPoin);
}

void S_AiController::SetStateMove(const MC_InforPoin* inforPoin) {
    if (isSlapping) return;
    if (!inforPoin || isDie) {
        // Read before switching off, so a racer that was already inactive is not reported and
        // queued a second time.
        const bool wasActive = gameObject().activeSelf();
        gameObject().SetActive(false);
        // A dying racer is recycled by its death; one without an order would be lost.
        if (!isDie && wasActive) InitAgain();
        return;
    }
    // An authored order takes over from automatic steering, which has to be off before the new
    // movement starts.
    if (typeAiMove == MC_typeAiMove::AutoMove) {
        typeAiMove = MC_typeAiMove::MoveFromPoint;
        if (autoAi) autoAi->SetMoveAi(false, speedCur, engine::Vector3(0.0f));
    }
    // Must come before the turn and the move below: it kills the transform's tweens, and would end
    // a turn already begun.
    StopMove();
    engine::Transform* target = inforPoin->target;
    if (inforPoin->isRotation && target)
        engine::TweenService::Current().RotateTo(transform(), target->rotation(), kTurnSeconds);
    switch (inforPoin->stateMove) {
        case stateMove::FollowPath:
            // Without a path or a follower the racer simply stays stopped.
            if (!inforPoin->Path || !pathFollower) return;
            if (anim) anim->SetFloatAnims(S_ConstName::Velocity, kMovingVelocity);
            pathFollower->path = inforPoin->Path;
            pathFollower->speed = speedCur;
            pathFollower->StartFromBeginning();
            break;
        case stateMove::ToMove:
            if (target) ToMove(*target);
            break;
        case stateMove::Jump:
            if (target) JumpTo(*target);
            break;
    }
}

void S_AiController::ToMove(const engine::Transform& target) {
    // A racer that cannot move stays where it is rather than taking forever.
    if (speedCur <= 0.0f) return;
    // Constant speed gives the time: 20 units at speed 5 take 4 seconds. The distance is measured
    // to the exact target, before the jitter, so the real pace differs slightly.
    const float duration = engine::Distance(transform().position(), target.position()) / speedCur;
    engine::TweenService::Current()
        .MoveTo(transform(), target.position() + Jitter(), duration)
        .WithEase(engine::Ease::Linear)
        .OnUpdate([this] {
            if (anim) anim->SetFloatAnims(S_ConstName::Velocity, kMovingVelocity);
        });
}

void S_AiController::JumpTo(const engine::Transform& target) {
    if (anim) {
        anim->SetTrigger(S_ConstName::Jump);
        anim->SetBool(S_ConstName::IsGrounded, false);
    }
    engine::TweenService::Current()
        .JumpTo(transform(), target.position() + Jitter(), powJump, 1, kJumpSeconds)
        .OnComplete([this] {
            if (!anim) return;
            anim->SetBool(S_ConstName::IsGrounded, true);
            anim->UnTrigger(S_ConstName::isJumpDown);
        });
    // This is a delayed call, not part of the tween, so StopMove does not cancel it. DieEnemy and
    // CancelStaleCalls drop it by name.
    Invoke(kInvokeJumpDown, kJumpDownAfterSeconds, [this] {
        if (anim) anim->SetTrigger(S_ConstName::isJumpDown);
    });
}

void S_AiController::ChangeAutoMove(const engine::Vector3& MoveLeftRight, engine::Transform* point) {
    // The same trigger is obeyed once, also after an authored order in between.
    if (pointCurrent && pointCurrent == point) return;
    // Remembered until BeSlap or DieEnemy clears it; SetStateMove leaves it in place.
    pointCurrent = point;
    typeAiMove = MC_typeAiMove::AutoMove;
    StopMove();
    if (anim) anim->SetFloatAnims(S_ConstName::Velocity, kMovingVelocity);
    if (autoAi) autoAi->SetMoveAi(true, speedCur, MoveLeftRight);
}

void S_AiController::SetMoveWin() {
    gameObject().SetActive(true);
    if (anim) anim->SetFloatAnims(S_ConstName::Velocity, kMovingVelocity);
    if (autoAi) autoAi->SetMoveAi(true, speedCur, engine::Vector3(0.0f));
}

void S_AiController::StartMove(const MC_InforPoin& inforPoin) {
    // Activated first, because SetStateMove never switches a racer on.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    SetStateMove(inforPoin);
}

void S_AiController::SetSpeed(float value) {
    // Both are written because OnEnable copies speed into speedCur; a change to speedCur alone
    // would be lost at the next enabling.
    speed = value;
    speedCur = value;
}

void S_AiController::StopMove() {
    // The landing callback also sets this, but a jump cut short here must not leave the animator
    // in the air.
    if (anim) anim->SetBool(S_ConstName::IsGrounded, true);
    engine::TweenService::Current().KillTweensOf(transform());
    if (pathFollower) pathFollower->Pause();
}

// --- slaps ---

bool S_AiController::slapLoopRunning() const {
    return corouSlap && engine().routines().IsRunning(corouSlap);
}

void S_AiController::StartSlapLoop() {
    if (slapLoopRunning() || !gameObject().activeInHierarchy()) return;
    corouSlap = StartRoutine(Ie_Slap());
}

engine::Routine S_AiController::Ie_Slap() {
    while (!isDie && !isSlapping) {
        // With the one-second hold added, swings start 4 or 5 seconds apart.
        co_await engine::Wait(static_cast<float>(engine::Random::Range(kSlapGapMin, kSlapGapMax)));
        // A slap or a death during the wait ends the loop before another swing is triggered.
        if (isDie || isSlapping) break;
        if (anim) anim->SetTrigger(S_ConstName::attack);
        co_await engine::Wait(kSlapHoldSeconds);
        if (anim) anim->SetTrigger(S_ConstName::idle);
    }
    corouSlap = {};
}

void S_AiController::BeSlap(const engine::Vector3& dir, float pow) {
    // A second slap neither pushes again nor postpones the death already scheduled.
    if (isSlapping) return;
    pointCurrent = nullptr;
    if (autoAi) autoAi->SetMoveAi(false, speedCur, engine::Vector3(0.0f));
    StopMove();
    if (body) {
        // Placement left the body kinematic and frozen, and a force moves it only once both are
        // lifted.
        body->SetIsKinematic(false);
        body->SetConstraints(engine::RigidbodyConstraints::None);
        body->AddForce(dir * pow);
    }
    // From now on SetStateMove ignores orders, and the slap loop ends at its next check.
    isSlapping = true;
    if (aiState) aiState->isSlapping = true;
    Invoke(kInvokeSlapDie, kSlapDieSeconds, [this] {
        if (aiState) aiState->Die(false);
    });
}

// --- death and recycling ---

void S_AiController::DieEnemy() {
    if (corouSlap) StopRoutine(corouSlap);
    corouSlap = {};
    // A racer that dies of something else while a slap's death is pending must not die again when
    // that call falls due.
    CancelInvoke(kInvokeSlapDie);
    CancelInvoke(kInvokeJumpDown);
    pointCurrent = nullptr;
    isDie = true;
    if (autoAi) autoAi->SetMoveAi(false, speedCur, engine::Vector3(0.0f));
    StopMove();
    if (anim) anim->UnTrigger(S_ConstName::isJumpDown);
}

void S_AiController::InitAgain() {
    if (S_MapController::Ins) S_MapController::Ins->SetAiActivity(-1);
    // Fires although the racer is inactive by then.
    Invoke(kInvokeRecycle, engine::Random::Range(kRecycleMinSeconds, kRecycleMaxSeconds), [this] {
        // The map controller is looked up again because it may have gone during the delay.
        if (S_MapController::Ins) S_MapController::Ins->InitAiAgain(this);
    });
}
