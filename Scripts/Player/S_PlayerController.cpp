/*
 * Turns pad input into movement relative to the camera, and reports walls to climb. Each fixed
 * step, SteeringStep hands a velocity to the move controller and stores a target yaw, then
 * CheckClamb probes for a wall. Update only swings the model towards that yaw. Jump news comes
 * back from the mover through the callbacks set in Start, and it decides through canClamb whether
 * the probe may attach again.
 */
#include "Scripts/Player/S_PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Gameplay/UserInput/S_UserInput.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

using engine::Vector2;
using engine::Vector3;

S_PlayerController* S_PlayerController::Ins = nullptr;

namespace {
// A pad vector this short counts as no input.
const float kNoInput = 8.0f * std::numeric_limits<float>::denorm_min();
constexpr float kClambProbeLength = 1.5f;

// Degrees from (0, 1) to v, positive counter-clockwise (a stick pushed left or straight down).
float SignedAngleFromUp(Vector2 v) {
    const float len = glm::length(v);
    // A zero vector has no direction, and the division below would fail on it.
    if (len <= 0.0f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    const float cosine = std::clamp(v.y / len, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * engine::kRad2Deg;
    // The cross of (0, 1) and v is -v.x; zero counts as positive.
    return -v.x >= 0.0f ? angle : -angle;
}
}  // namespace

void S_PlayerController::Awake() {
    Ins = this;
    isPlaying = true;
}

void S_PlayerController::OnDestroy() {
    // If another controller has since taken over Ins, it is left in place.
    if (Ins == this) Ins = nullptr;
}

void S_PlayerController::Start() {
    if (winCam) winCam->SetActive(false);
    S_UserInput::UpdateMove.Set(this, [this](Vector2 v) { GetInput(v); });
    // The cast gives null for an unset or different controller, and the one on this object is used
    // instead.
    mover_ = dynamic_cast<S_PlayerMoveController*>(moveController);
    if (!mover_) mover_ = GetComponent<S_PlayerMoveController>();
    if (mover_) {
        mover_->SetEndJump([this] { OnEndJump(); });
        mover_->SetJumping([this](bool status) { SetJumping(status); });
    }
    objectMask = engine::Layers::GetMask({S_ConstName::HitObject});
    originParent = transform().parent();
    _charController = GetComponent<engine::CharacterController>();
    processing_ = GetComponent<S_PlayerProcessing>();
}

void S_PlayerController::FixedUpdate() {
    if (isPlaying) SteeringStep();
    // Runs even while isPlaying is false, so wall contact is still tracked when steering is off.
    CheckClamb();
}

void S_PlayerController::Update() {
    if (isPlaying && !isSlide && !isClamb && _ismoving) TurnModel();
}

void S_PlayerController::SteeringStep() {
    if (!mover_) return;
    // This compares the squared length with about 1.1e-44, so in practice only a zero pad vector
    // counts as no input.
    if (glm::dot(moveVect, moveVect) < kNoInput) {
        // Riding a platform with no input: the platform carries the body.
        if (movePl == engine::vec3::zero && transform().parent()) return;
        // The first step without input gets here even on a platform, because movePl still holds
        // the last velocity. It ends the run and sends one zero move; later steps on the platform
        // return above.
        movePl = engine::vec3::zero;
        SetMoving(false);
        mover_->Move(engine::vec3::zero, engine::vec3::zero, 1.0f);
        return;
    }

    // _ismoving still tells of the previous step here, so the nudge happens only as a run begins.
    // After SetMoving(true) it would never happen.
    if (!_ismoving) transform().SetPosition(transform().position() + transform().forward() * 0.1f);
    SetMoving(true);

    Vector3 heading = camFollowTarget ? camFollowTarget->forward() : transform().forward();
    // Height is dropped before normalising, so a tilted camera neither slows the movement nor
    // points it up or down.
    heading.y = 0.0f;
    heading = engine::Normalized(heading);
    const float a = SignedAngleFromUp(moveVect);
    // A pad pushed right, (1, 0), gives a = -90, so the heading is turned by a yaw of +90.
    const Vector3 rotated = engine::Euler(0.0f, -a, 0.0f) * heading;
    // The length is moveSpeed however far the pad is pushed; the raw pad vector goes to the mover
    // separately.
    movePl = engine::Normalized(rotated) * moveSpeed;
    mover_->Move(movePl, Vector3(moveVect.x, moveVect.y, 0.0f), moveSpeedBoost);

    if (!modelParent) return;
    const float s = engine::SignedAngle(rotated, modelParent->forward(), engine::vec3::up);
    // With the model at local yaw 90 and s = 30, the target becomes 60. Within 2 degrees the old
    // target stays, so tiny differences don't keep moving it.
    if (std::abs(s) > 2.0f) targetPlayerAngle = modelParent->localEulerAngles().y - s;
}

void S_PlayerController::TurnModel() {
    if (!modelParent) return;
    const Vector3 euler = modelParent->localEulerAngles();
    const float target = std::fmod(targetPlayerAngle, 360.0f);
    const float step = rotateSpeed * engine::Time::deltaTime();
    // The shorter way round: from yaw 350 to target 10 it is +20, not -340. With a step of 5 the
    // model goes to 355, and once less than a step remains it lands on the target without
    // overshooting.
    const float remaining = engine::DeltaAngle(euler.y, target);
    const float yaw =
        std::abs(remaining) < step ? target : euler.y + (remaining > 0.0f ? step : -step);
    modelParent->SetLocalEulerAngles(Vector3(euler.x, yaw, euler.z));
}

void S_PlayerController::CheckClamb() {
    if (!posCheckClamb) return;
    engine::RaycastHit hit;
    const bool h = engine::Physics::Raycast(posCheckClamb->position(), posCheckClamb->forward(),
                                            hit, kClambProbeLength, layerClamb);
    // Receivers hear only of changes, not of every step on the wall. While canClamb is false a new
    // wall is ignored, but losing one is still reported.
    if (h == isClamb || (h && !canClamb)) return;
    isClamb = h;
    const Vector3 n = h ? hit.normal : engine::vec3::zero;
    // The yaw the wall faces: a normal of (1, 0, 0) gives 90 and (0, 0, 1) gives 0. A lost wall
    // also sends 0.
    const float agle = std::atan2(n.x, n.z) * engine::kRad2Deg;
    for (auto& receiver : actionClimb)
        if (receiver) receiver(h, agle);
}

void S_PlayerController::SetMoving(bool moving) {
    if (moving == _ismoving) return;
    _ismoving = moving;
    // Written only when the state flips, so isRun is not rewritten on every step.
    if (processing_) processing_->isRun = moving;
}

void S_PlayerController::SetJumping(bool status) {
    isJumping = status;
    // Jumping off a wall: no sticking to a wall again until this jump ends.
    if (status && isClamb) {
        isClamb = false;
        canClamb = false;
    } else {
        canClamb = true;
    }
}

void S_PlayerController::OnEndJump() {
    isJumping = false;
    curState = isMove ? AnimGenericStateBabyN::Run : AnimGenericStateBabyN::Idle;
}

void S_PlayerController::OnUseSpeedBooster(bool status) {
    // Takes effect at the next SteeringStep with input; a standing player's move passes 1
    // regardless. It is set even without an animation handler.
    moveSpeedBoost = status ? 0.4f : 1.0f;
    if (!animPlayer) return;
    animPlayer->SetBool(S_ConstName::SetFly, status);
    if (status) animPlayer->SetTrigger(S_ConstName::isJumpDown);
}
