#pragma once
// A racer's blind runner: runs along its facing with a sideways drift, probes the ground
// and walls ahead with one batch of five rays per physics step, jumps gaps, dead zones
// and obstacles, climbs up climbable faces and onto ledges, falls under its own gravity,
// and kills its owner when it stops making headway.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastCommand.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class CapsuleCollider;
class CharacterController;
class Transform;
}  // namespace engine
class S_AiProcessState;
class S_PlayerAnimationHandler;

class S_AutoMoveAi : public engine::Component {
public:
    engine::CharacterController* controller = nullptr;
    float gar = -10.0f;
    engine::LayerMask layer = engine::kAllLayers;
    engine::LayerMask layerClambUp = 0;
    engine::Transform* pointCheckJump = nullptr;
    S_PlayerAnimationHandler* anim = nullptr;
    float forceJump = 20.0f;
    engine::CapsuleCollider* capsuleCollider = nullptr;
    float radius = 1.0f;
    S_AiProcessState* aiProcessState = nullptr;
    engine::Transform* posCheckClambUp = nullptr;
    bool isMove = false;
    bool isJump = false;
    bool isClambing = false;
    bool isJumpDown = false;
    bool isClambUp = false;
    float speed = 10.0f;
    // Current velocity, units per second.
    engine::Vector3 target{0.0f};
    // Sideways drift in the racer's own axes, added to its facing.
    engine::Vector3 moveRightLeft{0.0f};
    engine::RoutineHandle corouCheckMove;
    // Template setting: off for racers meant to stand where they are placed (scenes built
    // for tests), which the stuck check would otherwise kill.
    bool checkStuck = true;

    // The probes, in the order of one batch.
    enum Probe : int { kClimb = 0, kBody, kHead, kGroundAhead, kObstacleAhead, kProbeCount };

    static constexpr float kClimbProbeLength = 1.0f;
    static constexpr float kGroundProbeLength = 3.0f;
    static constexpr float kObstacleProbeLength = 1.0f;
    static constexpr float kLedgeProbeLength = 5.0f;
    static constexpr float kClimbUpSpeed = 2.0f;
    static constexpr float kJumpSpread = 5.0f;
    static constexpr float kLedgeRiseSeconds = 0.5f;
    static constexpr float kLedgeStepSeconds = 0.2f;
    static constexpr float kLedgeLift = 0.02f;
    static constexpr float kStuckWindowSeconds = 2.0f;
    static constexpr float kStuckMinDistance = 1.0f;
    static constexpr float kStuckDrop = 5.0f;

    void SetMoveAi(bool isMove, float speed, const engine::Vector3& moveRightLeft);

    // The last batch's commands and hits, for tests and benchmarks.
    const std::array<engine::RaycastCommand, kProbeCount>& probes() const { return commands_; }
    const std::array<engine::RaycastHit, kProbeCount>& probeHits() const { return hits_; }

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void BuildProbes();
    void FollowClimbUp();
    void MoveNormal(bool grounded);
    void DecideJump();
    // Into the air: the jump pose, and the runner's own flag.
    void TakeOff();
    void Jump();
    void Hop();
    void ClimbLedge();
    void SetJumpDown(bool value);
    engine::Vector3 RunDirection() const;
    float TakeOffSpeed() const;
    engine::Routine Ie_CheckMove();

    std::array<engine::RaycastCommand, kProbeCount> commands_{};
    std::array<engine::RaycastHit, kProbeCount> hits_{};
};
