#pragma once
// The enemy racer: tagged "Enemy", a body with its controller and capsule, the racer
// controller and its fate, a path follower, the runner with its probe origins, the bot's
// animation handler and clip events, the slap hand, the "Charactor" slap receiver, the
// order label and the skin switcher. Sizes are in world units at the placed scale of 6.
#include "engine/core/Engine.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class CapsuleCollider;
class CharacterController;
class Object;
class PathFollower;
class Rigidbody;
class Transform;
}  // namespace engine
class BeSlaped;
class S_AiController;
class S_AiProcessState;
class S_AutoMoveAi;
class S_ChangeSkinEnemy;
class S_PlayerAnimationHandler;
class S_SetOrder;
class S_SpoonAttack;

struct RacerTuning {
    static constexpr float scale = 6.0f;
    static constexpr float bodyHeight = 3.0f;
    static constexpr float bodyRadius = 0.6f;
    // Body and head probes reach this far ahead of the capsule's centre line.
    static constexpr float probeReach = 1.0f;
    // Where the ground-ahead and obstacle-ahead probes start, from the feet.
    static constexpr engine::Vector3 pointCheckJump{0.0f, 0.5f, 0.7f};
    // Low, so the hop at the top of a climbable face clears its edge.
    static constexpr engine::Vector3 posCheckClambUp{0.0f, 0.2f, 0.4f};
    static constexpr engine::Vector3 hand{0.0f, 1.5f, 0.9f};
    static constexpr float handRadius = 0.6f;
    static constexpr float slapPower = 100.0f;
    // As the player's: the patrolled stretches rise by stairs a little over 0.3 high.
    static constexpr float stepOffset = 0.4f;
    // An authored jump order's arc over its straight line: clears a fan's or a jump pad's
    // block from the run-up without going up into the lap above.
    static constexpr float jumpArc = 4.0f;
    // A jump of the runner's defaults (20 up against -10) would fall for two seconds and
    // so always outlast the one-second fall timer: these keep the fall well under it.
    static constexpr float gravity = -40.0f;
    static constexpr float jumpSpeed = 15.0f;
    static constexpr float skinWidth = 0.05f;
    // Hair models, one per older skin the shop can hand a bot.
    static constexpr int hairs = 8;
};

struct RacerOptions {
    // A racer that stands where it is placed never dies of standing still.
    bool standStill = false;
};

struct RacerParts {
    engine::Object* root = nullptr;
    S_AiController* controller = nullptr;
    S_AiProcessState* state = nullptr;
    S_AutoMoveAi* runner = nullptr;
    engine::CharacterController* characterController = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::PathFollower* pathFollower = nullptr;
    engine::Animator* animator = nullptr;
    S_PlayerAnimationHandler* anim = nullptr;
    S_SpoonAttack* hand = nullptr;
    BeSlaped* receiver = nullptr;
    S_SetOrder* order = nullptr;
    S_ChangeSkinEnemy* skin = nullptr;
};

class RacerPrefab {
public:
    static RacerParts Build(engine::Engine& e, engine::Transform* parent = nullptr, const RacerOptions& options = {});
    // The template the map controller's pool copies.
    static engine::Prefab Template(const RacerOptions& options = {});
    // Finds the parts of a built racer.
    static RacerParts Parts(engine::Object& root);
};
