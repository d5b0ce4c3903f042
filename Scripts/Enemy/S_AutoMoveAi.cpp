/*
 * Moves a racer one physics step at a time from the results of a single ray batch. Each active
 * step fills the commands, casts them, settles the climbing state, then either moves normally or
 * starts a ledge climb. The velocity in target carries over between steps, so a jump sets its
 * upward part once and gravity wears it down. During a ledge climb the tweens own the position and
 * the physics step stands aside. Falls are reported to the process state, which also receives the
 * kill from the stuck check.
 */
#include "Scripts/Enemy/S_AutoMoveAi.h"

#include "Scripts/Enemy/S_AiProcessState.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenService.h"

namespace {
constexpr const char* kClambUp = "ClambUp";
constexpr const char* kClamb = "Clamb";

// Forward and down at 45 degrees, in the racer's axes.
const engine::Vector3 kAheadDown = engine::Normalized(engine::Vector3(0.0f, -1.0f, 1.0f));
}  // namespace

// Starts or stops the run with fresh jump and ledge flags. The stored velocity stays until the
// next grounded step overwrites it, and a pending fall flag is cleared by FixedUpdate when the
// racer is stopped.
void S_AutoMoveAi::SetMoveAi(bool move, float runSpeed, const engine::Vector3& drift) {
    speed = runSpeed;
    moveRightLeft = drift;
    isJump = false;
    isClambing = false;
    isMove = move;
}

void S_AutoMoveAi::OnEnable() {
    if (checkStuck) corouCheckMove = StartRoutine(Ie_CheckMove());
}

// The flag lives here and in the process state, which times the fall from its copy. Changing one
// alone would let the timer run on after landing, or never start.
void S_AutoMoveAi::SetJumpDown(bool value) {
    isJumpDown = value;
    if (aiProcessState) aiProcessState->isJumpDown = value;
}

// The sum isn't normalized, so drift adds to the forward speed instead of sharing it: a drift of
// (0.5, 0, 0) at speed 10 gives 10 ahead and 5 sideways.
engine::Vector3 S_AutoMoveAi::RunDirection() const {
    return transform().forward() + transform().TransformDirection(moveRightLeft);
}

// With the default force of 20 and a spread of 5, take-off speeds lie between 15 and 25, so racers
// leaving the same edge don't all land alike.
float S_AutoMoveAi::TakeOffSpeed() const {
    return engine::Random::Range(forceJump - kJumpSpread, forceJump + kJumpSpread);
}

void S_AutoMoveAi::FixedUpdate() {
    if (!isMove || isClambing || !controller) {
        // A stopped or climbing racer skips the landing code in MoveNormal, so the fall flag is
        // dropped here; otherwise the process state would keep counting and kill it.
        if (isJumpDown) SetJumpDown(false);
        return;
    }
    BuildProbes();
    // The climb, ledge and jump decisions below all read hits_, so the cast has to come before
    // them.
    engine::Physics::RaycastBatch(commands_, hits_);
    FollowClimbUp();
    const bool grounded = controller->isGrounded();
    const bool body = static_cast<bool>(hits_[kBody]);
    const bool head = static_cast<bool>(hits_[kHead]);
    // A wall within reach at body height but not at head height, while in the air, is a ledge.
    if (grounded || !body || head || isClambUp)
        MoveNormal(grounded);
    else
        ClimbLedge();
}

void S_AutoMoveAi::BuildProbes() {
    const engine::Transform& t = transform();
    const engine::Vector3 forward = t.forward();
    auto set = [this](Probe p, const engine::Vector3& from, const engine::Vector3& dir, float length,
                      engine::LayerMask mask) {
        commands_[p].from = from;
        commands_[p].direction = dir;
        commands_[p].distance = length;
        commands_[p].layerMask = mask;
    };
    const engine::Transform& climb = posCheckClambUp ? *posCheckClambUp : t;
    set(kClimb, climb.position(), climb.forward(), kClimbProbeLength, layerClambUp);
    // Without a capsule the body and head rays are identical, so they hit or miss together and the
    // ledge branch in FixedUpdate is not taken.
    engine::Vector3 centre = t.position();
    float halfHeight = 0.0f;
    if (capsuleCollider) {
        const engine::Bounds b = capsuleCollider->bounds();
        centre = b.center;
        halfHeight = b.extents.y;
    }
    set(kBody, centre, forward, radius, layer);
    set(kHead, centre + engine::Vector3(0.0f, halfHeight, 0.0f), forward, radius, layer);
    const engine::Vector3 jumpFrom = pointCheckJump ? pointCheckJump->position() : t.position();
    set(kGroundAhead, jumpFrom, t.TransformDirection(kAheadDown), kGroundProbeLength, layer);
    set(kObstacleAhead, jumpFrom, forward, kObstacleProbeLength, layer);
}

void S_AutoMoveAi::FollowClimbUp() {
    const bool climbable = static_cast<bool>(hits_[kClimb]);
    // Acts on a change alone, so the hop and the animator update happen once per climb, not on
    // each step spent on the face.
    if (climbable == isClambUp) return;
    isClambUp = climbable;
    // The face ends: hop over its top.
    if (!isClambUp) Hop();
    if (anim) anim->SetBool(kClambUp, isClambUp);
}

void S_AutoMoveAi::MoveNormal(bool grounded) {
    const float dt = engine().time().fixedDeltaTime;
    // Running off an edge without a jump drops straight down.
    if (!isJump && !grounded) {
        // Sideways and forward speed is dropped but target.y is kept, so the fall goes on
        // accelerating. A jump has isJump set and keeps its horizontal speed.
        target.x = 0.0f;
        target.z = 0.0f;
    }
    if (grounded) {
        if (isJumpDown) {
            SetJumpDown(false);
            if (anim) anim->UnTrigger(S_ConstName::isJumpDown);
        }
        // Replacing the whole velocity also discards the fall speed built up in the air. It comes
        // before DecideJump because Jump keeps this x and z and changes y alone.
        target = speed * RunDirection();
        // Must be cleared before DecideJump, which refuses to jump while it is set.
        isJump = false;
        if (anim) anim->SetBool(S_ConstName::IsGrounded, true);
        DecideJump();
    } else if (!isJumpDown && target.y < 0.0f && isJump) {
        // The fall starts past the top of the jump, when the upward speed turns negative: a
        // take-off at 20 with gravity -10 gets there after about 2 seconds. The process state's
        // fall timer runs from then.
        SetJumpDown(true);
        if (anim) anim->SetTrigger(S_ConstName::isJumpDown);
    }
    engine::Vector3 displacement;
    if (isClambUp) {
        // On a climbable face the stored velocity is neither used nor pulled down by gravity, so
        // fall speed doesn't build up during the climb.
        displacement = transform().up() * kClimbUpSpeed * dt;
    } else {
        target.y += gar * dt;
        displacement = target * dt;
    }
    controller->Move(displacement);
}

void S_AutoMoveAi::DecideJump() {
    if (isJump || isClambUp) return;
    const engine::RaycastHit& ground = hits_[kGroundAhead];
    // The ray points 45 degrees down and is 3 long, so a miss means no ground down to a point
    // about 2.1 ahead and 2.1 below.
    const bool gap = !ground;
    const bool deadZoneAhead = ground && ground.gameObject()->CompareTag(S_ConstName::DeadZone);
    const bool obstacle = static_cast<bool>(hits_[kObstacleAhead]);
    if (gap || deadZoneAhead || obstacle) Jump();
}

void S_AutoMoveAi::TakeOff() {
    if (anim) {
        anim->SetTrigger(S_ConstName::Jump);
        anim->SetBool(S_ConstName::IsGrounded, false);
    }
    isJump = true;
}

void S_AutoMoveAi::Jump() {
    TakeOff();
    target.y = TakeOffSpeed();
    controller->Move(target * engine().time().fixedDeltaTime);
}

void S_AutoMoveAi::Hop() {
    TakeOff();
    const engine::Vector3 run = speed * RunDirection();
    // The stored velocity is left as it was: only this one move carries the hop.
    controller->Move(engine::Vector3(run.x, TakeOffSpeed(), run.z) * engine().time().fixedDeltaTime);
}

void S_AutoMoveAi::ClimbLedge() {
    if (isClambing) return;
    engine::Vector3 top = transform().position();
    if (capsuleCollider) {
        const engine::Bounds b = capsuleCollider->bounds();
        top = b.center + engine::Vector3(0.0f, b.extents.y, 0.0f);
    }
    engine::RaycastHit hit;
    engine::Vector3 ledge(0.0f);
    // The ray starts at the top of the capsule and slopes forward and down, so it lands on the
    // surface beyond the wall that the body ray hit.
    if (engine::Physics::Raycast(top, transform().TransformDirection(kAheadDown), hit, kLedgeProbeLength, layer))
        ledge = hit.point;
    // No ledge found (a real one at height 0 is skipped the same way).
    if (ledge.y == 0.0f) return;
    if (anim) anim->SetTrigger(kClamb);
    // Set before the tweens start, so that FixedUpdate returns early and gravity doesn't work
    // against them. The end of the second tween clears it.
    isClambing = true;
    auto& tweens = engine::TweenService::Current();
    // Rises straight up to just above the ledge first, and moves onto it afterwards; a single
    // slanted move could cut through the edge.
    tweens.MoveAxisTo(transform(), engine::Axis::Y, ledge.y + kLedgeLift, kLedgeRiseSeconds)
        .WithEase(engine::Ease::Linear)
        .OnComplete([this, ledge] {
            if (anim) {
                anim->UnTrigger(kClamb);
                anim->SetBool(S_ConstName::IsGrounded, true);
            }
            engine::TweenService::Current()
                .MoveTo(transform(), ledge, kLedgeStepSeconds)
                .OnComplete([this] { isClambing = false; });
        });
}

// Compares positions one window apart: at speed 10 a free run covers about 20 units in 2 seconds,
// while less than 1 counts as stuck. A drop of more than 5 with x and z exactly unchanged counts
// too, since its distance alone would pass as headway. isMove isn't consulted, so a racer standing
// still is killed as well.
engine::Routine S_AutoMoveAi::Ie_CheckMove() {
    for (;;) {
        const engine::Vector3 before = transform().position();
        co_await engine::Wait(kStuckWindowSeconds);
        const engine::Vector3 now = transform().position();
        const bool noHeadway = engine::Distance(before, now) < kStuckMinDistance;
        const bool droppedStraight = now.x == before.x && now.z == before.z && before.y - now.y > kStuckDrop;
        if ((noHeadway || droppedStraight) && aiProcessState) aiProcessState->Die(false);
    }
}
