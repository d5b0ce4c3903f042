#pragma once
// The player's mover: keeps the vertical velocity, applies gravity each physics step and
// moves the body through its character controller; jumps and the air jump, ledge climbs at
// the top of a jump, climbable walls, slides under obstacles, moving platforms, jet-pack
// flight, fan pushes, footsteps and the use of items in front of the player.
//
// Gravity is a fixed decrement of `gra` per physics step, not scaled by the step length;
// displacements are scaled by it.
#include <functional>
#include <memory>
#include <vector>

#include "Scripts/ControlPlayer/P_DataPlayer.h"
#include "Scripts/ControlPlayer/S_BaseCharacterMoveController.h"
#include "engine/core/Layers.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class CapsuleCollider;
class CharacterController;
class Transform;
struct AudioClip;
}  // namespace engine

class S_BoosterPlayer;
class S_PlayerAnimationHandler;
class S_PlayerController;
class S_PlayerProcessing;

class S_PlayerMoveController : public S_BaseCharacterMoveController {
public:
    // --- configured ---
    S_PlayerAnimationHandler* _playerAnimsHandler = nullptr;
    float jumpForce = 0.0f;
    engine::CharacterController* charController = nullptr;
    engine::CapsuleCollider* capsuleCollider = nullptr;
    // Ground and walls: ground probe, ledge rays, line of sight to items.
    engine::LayerMask layerGround = 0;
    // Moving platforms the player rides.
    engine::LayerMask layerObstacle = 0;
    // Interactable items.
    engine::LayerMask layerItem = 0;
    // The model's turning node: its forward, right and down orient the probes and the slide.
    engine::Transform* rotationPlayer = nullptr;
    S_PlayerController* playerController = nullptr;
    S_PlayerProcessing* PlayerBehaviourBabyQuillrun = nullptr;
    std::shared_ptr<P_DataPlayer> player;
    S_BoosterPlayer* boosterPlayer = nullptr;
    // Root of the main scene: leaving a platform passes the body through it.
    engine::Transform* mainScene = nullptr;
    // Footsteps: at least 3, 2 and 2 clips.
    std::vector<const engine::AudioClip*> listClips, listClipsInPipe, listClipsClambs;
    float gravityScale = 0.0f;
    // Seconds of the rise of a ledge climb.
    float clamb = 0.7f;
    // Length of the forward ledge and item rays.
    float radius = 1.0f;
    // Radius of the ground-probe sphere.
    float rangerGround = 1.0f;
    // A landing sounds only when the controller falls faster than this.
    float gravityFall = -4.0f;
    // Pipe mode: half jumps, no ledge climbs, pipe footsteps.
    bool isInPipeline = false;

    // --- state ---
    bool isPlaying = true;
    float speedBooster = 1.0f;
    int CountJump = 1;
    engine::Vector3 flyBooster{0.0f};
    const engine::Transform* idFanCurrent = nullptr;
    engine::Vector3 curMoveVect{0.0f};
    bool isJumping = false;
    bool isClambing = false;
    bool isJumpDown = false;
    bool isClamb = false;
    bool isOnGround = false;
    bool ground = false;
    bool isSlide = false;
    bool delaySlide = false;
    bool isDoubleJump = false;
    bool isLowGravity = false;
    bool isRunBooster = false;
    bool flyUp = false;
    bool flyDown = false;
    bool isParent = false;
    bool isTransform = false;
    bool isAttack = false;
    bool runSfx = false;
    float lengthFootStep = 0.0f;
    engine::Vector2 dirMove{0.0f};
    float speedMove = 0.0f;
    std::function<void()> onEndJump;
    std::function<void(bool)> onJump;

    // --- steering and controls ---
    void Move(const engine::Vector3& target, const engine::Vector3& moveVec,
              float speedBooster) override;
    void Jump();
    void SetSlide();
    void SetSlide(bool status);
    // A forced jump of jumpForce x pow (fans and jump pads).
    void JumpHight(float pow);
    // A fan's push; a zero push from the fan that set it ends it.
    void SetFly(const engine::Vector3& pos, const engine::Transform* idFan);
    void ResetFly();
    void RunBooster(bool value, bool isStart, std::function<void()> ac, std::function<void()> ac2);
    void SetClamb(bool status, float agle);
    void SetLowGravity(bool status) { isLowGravity = status; }
    void SetDoubleJump(bool status) { isDoubleJump = status; }
    void resetBoosterPlayer() { isRunBooster = false; }
    void SetTransformObject(bool status) { isTransform = status; }
    void SetSfx(bool value) { runSfx = value; }
    void Attack();
    void Teleport(const engine::Vector3& pos) override;
    void TurnOffAll() override {}
    void TurnOnOffMover(bool isOn) override {}
    void BeSlap(const engine::Vector3& dir, float pow) override {}
    void CheckUpdateState() override {}
    void SetEndJump(std::function<void()> onEndJump);
    void SetJumping(std::function<void(bool)> onJump);

    bool IsFrontUpLeft() const;
    bool IsFrontUpRight() const;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    struct CapsuleRef {
        engine::Vector3 center;
        engine::Vector3 extents;
        engine::Vector3 Bottom() const { return center - engine::Vector3(0.0f, extents.y, 0.0f); }
        engine::Vector3 Top() const { return center + engine::Vector3(0.0f, extents.y, 0.0f); }
    };
    CapsuleRef Capsule() const;
    float StepLength() const;
    float& Gra();

    // Ground query, with its side effects (animation, run processing, jump count).
    bool CheckGround(bool byProbe = false);
    void VerticalStep();
    void CheckJumpState();
    void CheckPlatform();
    void LeavePlatform();
    void CheckItem(bool click);
    bool Reachable(const engine::Vector3& start, const engine::Vector3& point) const;
    bool IsLedgeAhead() const;
    void StartLedgeClimb();
    void SlideMotion();
    void ChangeCapsule(bool slide);
    void SetJump(bool jumping, bool ledge);
    void SetJumpDown(bool value);
    void SetWall(bool value);
    void FootStep();
    void PlayFootStep();

    void AnimTrigger(const char* name);
    void AnimBool(const char* name, bool value);
    void AnimFloat(const char* name, float value);
    void PlaySfx(const char* name, float volume);

    engine::AudioSource* audioSource_ = nullptr;
    // A tap seen in a frame, kept for the next physics step (a frame may have none).
    bool pendingClick_ = false;
    engine::Vector2 pendingClickAt_{0.0f};
    engine::Tween flyTween_;
};
