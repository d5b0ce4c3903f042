#pragma once
// The player character on the body: turns the touch-pad vector into camera-relative
// steering for the mover, turns the model toward the move direction, and probes for
// climbable walls in front of it. It also carries the hooks the jet pack and the mover
// call (speed factor, slide mirror, jump state).
#include <functional>
#include <map>
#include <vector>

#include "Scripts/Gameplay/Character/HiderFormBabyN.h"
#include "Scripts/Gameplay/Character/S_BaseCharacterController.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class CharacterController;
class Object;
}  // namespace engine

class S_PlayerAnimationHandler;
class S_PlayerMoveController;
class S_PlayerProcessing;

class S_PlayerController : public S_BaseCharacterController {
public:
    static S_PlayerController* Ins;

    // --- steering (configured unless noted) ---
    // Last touch-pad vector.
    engine::Vector2 moveVect{0.0f};
    // Last commanded planar motion.
    engine::Vector3 movePl{0.0f};
    float moveSpeed = 0.0f;
    // 0.4 while the jet pack runs.
    float moveSpeedBoost = 1.0f;
    // Degrees per second.
    float rotateSpeed = 0.0f;
    float targetPlayerAngle = 0.0f;
    // The camera pivot: its forward is the camera heading.
    engine::Transform* camFollowTarget = nullptr;
    // Where the climbable-wall probe is cast from, along its forward.
    engine::Transform* posCheckClamb = nullptr;
    engine::LayerMask layerClamb = 0;
    bool _ismoving = false;
    bool isClamb = false;
    bool canClamb = true;
    bool isSlide = false;
    std::vector<std::function<void(bool, float)>> actionClimb;

    // --- character ---
    float attackRange = 0.0f;
    engine::Object* winCam = nullptr;
    engine::Transform* hitParent = nullptr;
    engine::Vector3 hitHiderLocalPos{0.0f};
    S_PlayerAnimationHandler* animPlayer = nullptr;
    engine::AudioSource* moveSource = nullptr;
    bool isMove = false;
    HiderFormBabyN form = HiderFormBabyN::Human;
    engine::LayerMask objectMask = 0;
    std::map<int, S_BaseCharacterController*> attackObject;
    bool isAttack = false;
    bool isJumping = false;
    engine::Transform* originParent = nullptr;
    engine::RoutineHandle transformRoutine;
    bool isInHidePlace = false;
    engine::CharacterController* _charController = nullptr;

    // The touch pad's movement receiver.
    void GetInput(engine::Vector2 moveVector) { moveVect = moveVector; }
    void SetACtionClimb(std::function<void(bool, float)> ac) {
        actionClimb.push_back(std::move(ac));
    }
    void SetSlide(bool slide) { isSlide = slide; }
    void SetMove(bool move) { isPlaying = move; }
    // Jet pack: 0.4 of the normal speed factor while it runs.
    void OnUseSpeedBooster(bool status);
    bool IsMoving() const { return _ismoving; }

    int CurObjectId() const override { return form == HiderFormBabyN::Human ? -1 : curObjectId; }
    HiderFormBabyN Form() const { return form; }
    // The form is the run processing's business; setting it here changes nothing.
    void Form(HiderFormBabyN) {}
    bool CanBoosterShow() const { return false; }
    void OnAnimationEvent(std::string_view eventName) override {}

    // Jump-state receivers installed on the mover.
    void SetJumping(bool status);
    void OnEndJump();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void SteeringStep();
    void TurnModel();
    void CheckClamb();
    void SetMoving(bool moving);

    S_PlayerMoveController* mover_ = nullptr;
    S_PlayerProcessing* processing_ = nullptr;
};
