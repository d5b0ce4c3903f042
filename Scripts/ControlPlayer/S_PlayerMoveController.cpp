/*
 * Moves the player's body by two paths that share one vertical speed, reached through Gra(). Move
 * stores the steering vector and drives the body on the ground, on walls and in flight; during a
 * jump it returns early, and VerticalStep, run from FixedUpdate, carries the body with the stored
 * vector. Update keeps taps for the next physics step and switches between rising, falling and
 * ledge climbing. Jumps, fans and the jet pack work by setting flags and the vertical speed that
 * both paths read on their next run. In a ledge climb tweens place the body while both paths hold
 * still.
 */
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/Items/S_Iinteractive.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Player/S_BoosterPlayer.h"
#include "Scripts/Player/S_PlayReferences.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/Player/S_PlayerController.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_ConstName.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenService.h"

using engine::Vector3;

namespace {
// Items further than this from where the player looks from are out of reach.
constexpr float kItemReach = 10.0f;
// Measured from the camera; a tapped item must also lie within kItemReach of the body.
constexpr float kClickRayLength = 20.0f;
// Counted from the start of a slide, not from its end.
constexpr float kSlideCoolDown = 1.0f;
constexpr float kAttackCoolDown = 1.0f;
// Walking off an edge counts as falling only once this fast.
constexpr float kFallStartGra = -30.0f;
// Footstep spacing, in accumulated speed: on a wall and on the ground.
constexpr float kStepSpanWall = 250.0f;
constexpr float kStepSpanGround = 400.0f;
constexpr float kZeroLedge = 1e-3f;
// A fan of strength 1 pushes by 0.5 and holds gravity off from there on; the rounding of its
// direction (a unit vector times 0.5 is often a hair short of 0.5) must not undo that.
constexpr float kFanHoldsGravity = 0.5f - 1e-4f;

bool PlayerAbleToMove() {
    S_GameManager* hub = S_GameManager::Instance();
    return hub && hub->playerAbleToMove();
}
}  // namespace

// --- wiring -------------------------------------------------------------------------------

void S_PlayerMoveController::Start() {
    audioSource_ = GetComponent<engine::AudioSource>();
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Instance()) runSfx = audio->runSfx;
    // The callback holds a raw pointer to this mover, so it must not be called after the mover is
    // gone.
    if (playerController)
        playerController->SetACtionClimb(
            [this](bool status, float agle) { SetClamb(status, agle); });
}

void S_PlayerMoveController::SetEndJump(std::function<void()> call) {
    onEndJump = std::move(call);
}

void S_PlayerMoveController::SetJumping(std::function<void(bool)> call) {
    onJump = std::move(call);
}

// --- small helpers ------------------------------------------------------------------------

S_PlayerMoveController::CapsuleRef S_PlayerMoveController::Capsule() const {
    // Without a collider the extents are zero, so Top(), Bottom() and the center all fall on the
    // body's position.
    if (!capsuleCollider) return {transform().position(), Vector3(0.0f)};
    const engine::Bounds b = capsuleCollider->bounds();
    return {b.center, b.extents};
}

float S_PlayerMoveController::StepLength() const {
    return engine::Time::fixedDeltaTime();
}

// The reference points into the shared P_DataPlayer, created here on first use. Callers keep it
// across other calls, so `player` must not be replaced meanwhile.
float& S_PlayerMoveController::Gra() {
    if (!player) player = std::make_shared<P_DataPlayer>();
    return player->gra;
}

void S_PlayerMoveController::AnimTrigger(const char* name) {
    if (_playerAnimsHandler) _playerAnimsHandler->SetTrigger(name);
}

void S_PlayerMoveController::AnimBool(const char* name, bool value) {
    if (_playerAnimsHandler) _playerAnimsHandler->SetBool(name, value);
}

void S_PlayerMoveController::AnimFloat(const char* name, float value) {
    if (_playerAnimsHandler) _playerAnimsHandler->SetFloatAnims(name, value);
}

void S_PlayerMoveController::PlaySfx(const char* name, float volume) {
    if (S_AudioManagerGame* audio = S_AudioManagerGame::Instance())
        audio->RunSfxAudio(name, volume);
}

// --- flags --------------------------------------------------------------------------------

void S_PlayerMoveController::SetJump(bool jumping, bool ledge) {
    // The ledge flag is stored before the early return, so a climb can begin or end while the jump
    // flag stays as it is. The onJump callback hears real changes only.
    isClambing = ledge;
    if (jumping == isJumping) return;
    isJumping = jumping;
    if (onJump) onJump(jumping);
    if (PlayerBehaviourBabyQuillrun) PlayerBehaviourBabyQuillrun->isJumping = jumping;
}

void S_PlayerMoveController::SetJumpDown(bool value) {
    if (value == isJumpDown) return;
    isJumpDown = value;
    if (PlayerBehaviourBabyQuillrun) PlayerBehaviourBabyQuillrun->isJumpDown = value;
}

void S_PlayerMoveController::SetWall(bool value) {
    // isClamb means on a climbable wall, isClambing means in a ledge climb; the run processing's
    // isClambing field receives the wall flag.
    if (value == isClamb) return;
    isClamb = value;
    AnimBool("ClambUp", value);
    if (PlayerBehaviourBabyQuillrun) PlayerBehaviourBabyQuillrun->isClambing = value;
}

// --- ground -------------------------------------------------------------------------------

bool S_PlayerMoveController::CheckGround(bool byProbe) {
    bool result;
    if (byProbe) {
        result = engine::Physics::CheckSphere(Capsule().Bottom(), rangerGround, layerGround);
    } else {
        result = charController && charController->isGrounded();
    }
    ground = result;
    AnimBool(S_ConstName::IsGrounded, result);
    if (PlayerBehaviourBabyQuillrun) PlayerBehaviourBabyQuillrun->SetGround(result);
    if (result) {
        // The sound depends on isJumpDown, so callers must query the ground before they clear that
        // flag. With gravityFall at -4, landing at -6 is heard and at -3 is not.
        if (isJumpDown && charController && charController->velocity().y < gravityFall)
            PlaySfx("JumpDown", 0.5f);
        // Any query that finds ground refills the jumps, including those made inside Jump.
        CountJump = isDoubleJump ? 2 : 1;
    }
    return result;
}

// --- the physics step ---------------------------------------------------------------------

void S_PlayerMoveController::FixedUpdate() {
    // Taken and cleared before the isPlaying test, so a tap made while play is stopped is dropped,
    // not used later.
    const bool click = pendingClick_;
    pendingClick_ = false;
    if (!isPlaying) return;
    CheckPlatform();
    if (!isTransform) CheckItem(click);
    VerticalStep();
}

void S_PlayerMoveController::Move(const Vector3& target, const Vector3& moveVec, float booster) {
    if (isSlide) {
        SlideMotion();
        return;
    }
    // Kept for VerticalStep, which steers a jump with these two values while Move itself returns
    // below.
    curMoveVect = target;
    speedBooster = booster;

    const bool steering = engine::SqrMagnitude(target) >= 1e-10f;
    AnimFloat(S_ConstName::Velocity, steering ? 2.0f : 0.0f);
    if (boosterPlayer && boosterPlayer->isClick) boosterPlayer->isMoveBooster = steering;

    if (isJumping || isClambing) return;

    float& gra = Gra();
    // On the ground gra is held at a small downward value instead of growing, so stepping off an
    // edge starts the fall from -5.
    if (CheckGround() && !isRunBooster) {
        gra = -5.0f;
    } else if (isClamb) {
        gra = 0.0f;
    } else if (isRunBooster) {
        // Five calls take gra from 0 to -1 or 1. A value on the opposite side goes to 0 first: at
        // 1, flyDown gives 0.8, which clamps to 0.
        if (flyDown)
            gra = std::clamp(gra - 0.2f, -1.0f, 0.0f);
        else if (flyUp)
            gra = std::clamp(gra + 0.2f, 0.0f, 1.0f);
        else
            gra = 0.0f;
    } else if (isLowGravity) {
        // Tested before the fan, so under low gravity a fan's push does not suspend the pull.
        gra -= gravityScale / 5.0f;
    } else if (engine::Magnitude(flyBooster) < kFanHoldsGravity) {
        gra -= gravityScale;
    }

    // Gravity and the animation are already updated here; a player who may not move only misses
    // the displacement below.
    if (!PlayerAbleToMove()) return;

    Vector3 displacement;
    if (isClamb) {
        // Input x runs along the model's right and y along its up, at 5 units per second however
        // long the input vector is.
        const Vector3 m = engine::Normalized(moveVec);
        const engine::Transform& basis = rotationPlayer ? *rotationPlayer : transform();
        displacement = (basis.right() * m.x + basis.up() * m.y) * 5.0f * StepLength();
    } else {
        // Normalizing lets gra take its share of a fixed speed, and target.y is ignored. A target
        // of (5, 0, 0) with gra -5 gives about (0.71, -0.71, 0), so with booster 1 and no fan the
        // body goes 7.1 units per second on each axis.
        const Vector3 v = engine::Normalized(Vector3(target.x, gra, target.z));
        displacement = (v + flyBooster) * booster * 10.0f * StepLength();
    }
    if (charController) charController->Move(displacement);

    // dirMove still holds what the last FootStep measured, so in the air speedMove keeps the last
    // value from the ground or wall.
    speedMove = glm::length(dirMove);
    if (CheckGround() || isClamb) FootStep();
}

void S_PlayerMoveController::VerticalStep() {
    const bool g = CheckGround();
    if (isSlide) return;
    // This branch leaves isOnGround false, so it is taken again on each step while the body
    // stands. Move alone then drives the body, and onEndJump must tolerate repeated calls. During
    // a ledge climb the same branch ends the jump and keeps gravity away from the tween.
    if ((g && !isOnGround) || isClambing) {
        SetJumpDown(false);
        SetJump(false, isClambing);
        if (onEndJump) onEndJump();
        return;
    }
    isOnGround = g;

    float& gra = Gra();
    // Move does the climbing; a leftover gra would pull the body off its path.
    if (isClamb) {
        gra = 0.0f;
        return;
    }
    if (!isRunBooster) {
        if (isLowGravity)
            gra -= gravityScale / 5.0f;
        else if (engine::SqrMagnitude(flyBooster) < kFanHoldsGravity * kFanHoldsGravity)
            gra -= gravityScale;
    }
    // Unlike in Move, the vector is not normalized and the fan's push is not added: gra 10 with
    // booster 1 rises 10 units per second.
    const Vector3 motion(curMoveVect.x * speedBooster, gra * speedBooster,
                         curMoveVect.z * speedBooster);
    if (charController) charController->Move(motion * StepLength());
}

// --- the frame ----------------------------------------------------------------------------

void S_PlayerMoveController::Update() {
    S_BaseCharacterMoveController::Update();
    // Physics steps run before the frame's input, and some frames have none: a tap waits
    // here for the next step instead of being missed (or used twice).
    auto& input = engine().GetSubsystem<engine::InputSystem>();
    // Recorded before the isPlaying and isSlide test. Of several taps before one physics step, the
    // last position wins.
    if (input.primaryPointerDown()) {
        pendingClick_ = true;
        pendingClickAt_ = input.pointerPosition();
    }
    if (!isPlaying || isSlide) return;
    CheckJumpState();
}

void S_PlayerMoveController::CheckJumpState() {
    const float gra = Gra();
    if (isJumping && !isClambing) {
        // A ledge is tried before the fall animation, and again each frame of the jump until a
        // climb starts.
        if (!isTransform && !isInPipeline && IsLedgeAhead()) {
            StartLedgeClimb();
        } else if (gra < 0.0f && !isJumpDown) {
            SetJumpDown(true);
            AnimTrigger(S_ConstName::isJumpDown);
        }
        return;
    }
    if (!isJumpDown) {
        // CheckGround stands first in the chain so that its side effects happen even on a wall or
        // in a slow fall.
        if (!CheckGround() && !isClamb && gra < kFallStartGra && !isClambing) {
            SetJumpDown(true);
            AnimTrigger(S_ConstName::isJumpDown);
        }
    } else if (CheckGround()) {
        SetJumpDown(false);
    }
}

// --- jumps --------------------------------------------------------------------------------

void S_PlayerMoveController::Jump() {
    // A wall jump ignores CountJump, which matters only with the double jump on. A plain jump
    // rests on the sphere probe, run only when the first two ways fail.
    const bool allowed = isClamb || (CountJump != 0 && isDoubleJump) ||
                         (!isJumping && PlayerAbleToMove() && !isSlide && CheckGround(true));
    if (!allowed || isClambing || isRunBooster) return;

    if (playerController && !playerController->IsMoving())
        transform().SetPosition(transform().position() + transform().up() * 0.1f);

    AnimTrigger(S_ConstName::Jump);
    if (charController) charController->SetEnabled(true);
    // The wall flag must go before the next physics step, or VerticalStep would set gra back to 0
    // and cancel the jump.
    SetWall(false);
    SetJump(true, isClambing);
    SetJumpDown(false);

    // With the double jump on, a ground jump goes from 2 to 1, then the probe still finds ground
    // and refills to 2. The air jump goes from 2 to 1, the probe fails and the count becomes 0.
    const int before = CountJump;
    --CountJump;
    // An air jump after walking off an edge is the last one.
    if (before == 2 && !CheckGround(true)) CountJump = 0;

    Gra() = isInPipeline ? jumpForce * 0.5f : jumpForce;
    // Marks the take-off. The next step may still report ground contact, and with false here
    // VerticalStep would take it for a landing and end the jump at once.
    isOnGround = true;
    PlaySfx("jump", 1.0f);
}

void S_PlayerMoveController::JumpHight(float pow) {
    // Needs no ground contact, and neither spends a jump nor halves the force in a pipe: jumpForce
    // 20 with pow 1.5 gives 30.
    if (isClambing || isClamb || isRunBooster) return;
    AnimTrigger(S_ConstName::Jump);
    if (charController) charController->SetEnabled(true);
    SetWall(false);
    SetJump(true, isClambing);
    SetJumpDown(false);
    Gra() = jumpForce * pow;
    isOnGround = true;
    PlaySfx("jump", 1.0f);
}

// --- ledges and walls ---------------------------------------------------------------------

bool S_PlayerMoveController::IsLedgeAhead() const {
    if (!rotationPlayer) return false;
    engine::RaycastHit hit;
    // A ledge is a wall met at the body's middle but absent higher up. The tag is read only after
    // a hit, since `hit` holds no collider otherwise.
    const bool a = engine::Physics::Raycast(Capsule().center, rotationPlayer->forward(), hit,
                                            radius, layerGround) &&
                   !hit.collider->gameObject().CompareTag(S_ConstName::DeadZone);
    return a && !IsFrontUpLeft();
}

bool S_PlayerMoveController::IsFrontUpLeft() const {
    if (!rotationPlayer) return false;
    const CapsuleRef c = Capsule();
    // Starts 1 below the capsule's top: a center at height 2 with half-height 2 puts the ray at 3.
    // It reaches twice as far as the lower ray, so a wall set slightly back still counts as
    // blocking.
    const Vector3 from(c.center.x, c.center.y + c.extents.y - 1.0f, c.center.z);
    return engine::Physics::Raycast(from, rotationPlayer->forward(), 2.0f * radius, layerGround);
}

bool S_PlayerMoveController::IsFrontUpRight() const {
    if (!rotationPlayer) return false;
    const CapsuleRef c = Capsule();
    const Vector3 from(c.center.x, c.center.y + c.extents.y, c.center.z + c.extents.z);
    return engine::Physics::Raycast(from, rotationPlayer->forward(), radius, layerGround);
}

// Needs rotationPlayer, which IsLedgeAhead has checked. With an upright model the ray starts 2
// above the capsule's top and slopes down at 45 degrees; its length of 5 covers about 3.5 forward
// and 3.5 down, so it finds tops down to about 1.5 below the capsule's top.
void S_PlayerMoveController::StartLedgeClimb() {
    const Vector3 from = Capsule().Top() + Vector3(0.0f, 2.0f, 0.0f);
    const Vector3 dir = engine::Normalized(rotationPlayer->TransformDirection(Vector3(0, -1, 1)));
    engine::RaycastHit hit;
    const Vector3 p = engine::Physics::Raycast(from, dir, hit, 5.0f, layerGround)
                          ? hit.point
                          : engine::vec3::zero;
    // No top found reads as the origin, so a top at world height 0 is skipped as well. The
    // hit point is worked out from the ray, so "at 0" means within a millimetre of it.
    if (std::abs(p.y) < kZeroLedge) return;

    AnimTrigger("Clamb");
    // Raising isClambing stops Move, the motion in VerticalStep and new jumps, leaving the body to
    // the tweens.
    SetJump(isJumping, true);
    // Nothing adds gravity during the climb, so afterwards the body starts from rest.
    Gra() = 0.0f;
    auto& tweens = engine::TweenService::Current();
    // Rises straight up to just above the ledge first, then moves onto it, so the body does not
    // cut through the edge. With clamb at 0.7 the whole climb takes 0.9 seconds.
    tweens.MoveAxisTo(transform(), engine::Axis::Y, p.y + 0.02f, clamb)
        .WithEase(engine::Ease::Linear)
        .OnComplete([this, p] {
            AnimBool(S_ConstName::IsGrounded, true);
            engine::TweenService::Current().MoveTo(transform(), p, 0.2f).OnComplete([this] {
                // The climb ends here and nowhere else in this class; if either tween is stopped
                // early, isClambing stays set and the mover stays held.
                SetJump(isJumping, false);
            });
        });
}

void S_PlayerMoveController::SetClamb(bool status, float agle) {
    if (isRunBooster) return;
    SetWall(status);
    if (!status) return;
    // Written directly, so grabbing a wall ends the jump without calling onJump. Move can then run
    // and climb.
    isJumping = false;
    if (PlayerBehaviourBabyQuillrun) PlayerBehaviourBabyQuillrun->isJumping = false;
    if (rotationPlayer) {
        // Faces the model opposite to agle. The body's own yaw is taken off because the tween sets
        // a local rotation: agle 270 with body yaw 30 gives 60.
        const float yaw = agle - 180.0f - transform().localEulerAngles().y;
        engine::TweenService::Current().RotateLocalTo(*rotationPlayer, Vector3(0.0f, yaw, 0.0f),
                                                      0.2f);
    }
}

// --- slides -------------------------------------------------------------------------------

void S_PlayerMoveController::SetSlide() {
    // Only this overload asks whether the player may move; the one with a flag leaves that to its
    // caller.
    if (PlayerAbleToMove()) SetSlide(true);
}

void S_PlayerMoveController::SetSlide(bool status) {
    // Start and stop must alternate, because ChangeCapsule works from the current height: a second
    // start would halve it again, and a stray stop would double it.
    if (status) {
        if (isJumping || isClambing || !CheckGround() || isSlide || delaySlide) return;
    } else if (!isSlide) {
        return;
    }
    ChangeCapsule(status);
    isSlide = status;
    AnimBool(S_ConstName::Slide, status);
    if (playerController) playerController->SetSlide(status);
    if (status) {
        delaySlide = true;
        Invoke("DelaySlide", kSlideCoolDown, [this] { delaySlide = false; });
    }
}

void S_PlayerMoveController::ChangeCapsule(bool slide) {
    if (!charController) return;
    // The center is kept at half the height, so the feet stay at local 0. Height 2 becomes 1 with
    // center 0.5, and on the way back 1 becomes 2 with center 1. The collider copies the
    // controller's height, with its center 0.05 lower.
    const float h = charController->height();
    if (slide) {
        charController->SetHeight(h * 0.5f);
        charController->SetCenter(Vector3(0.0f, h * 0.25f, 0.0f));
        if (capsuleCollider) {
            capsuleCollider->SetHeight(h * 0.5f);
            capsuleCollider->SetCenter(Vector3(0.0f, h * 0.25f - 0.05f, 0.0f));
        }
    } else {
        charController->SetHeight(h * 2.0f);
        charController->SetCenter(Vector3(0.0f, h, 0.0f));
        if (capsuleCollider) {
            capsuleCollider->SetHeight(h * 2.0f);
            capsuleCollider->SetCenter(Vector3(0.0f, h - 0.05f, 0.0f));
        }
    }
}

void S_PlayerMoveController::SlideMotion() {
    if (!charController) return;
    const Vector3 f = rotationPlayer ? rotationPlayer->forward() : transform().forward();
    // A fixed 15 units per second forward and 10 down, with no use of gra or steering; the
    // downward part keeps the body on the floor.
    charController->Move(Vector3(15.0f * f.x, 15.0f * f.y - 10.0f, 15.0f * f.z) * StepLength());
}

// --- platforms ----------------------------------------------------------------------------

void S_PlayerMoveController::CheckPlatform() {
    const CapsuleRef c = Capsule();
    // Starts 0.5 above the capsule's bottom, so of the ray's 1.5 length about 1 reaches below the
    // feet.
    const Vector3 from(c.center.x, c.center.y - c.extents.y + 0.5f, c.center.z);
    const Vector3 down = rotationPlayer ? -rotationPlayer->up() : engine::vec3::down;
    engine::RaycastHit hit;
    const bool onPlatform = engine::Physics::Raycast(from, down, hit, 1.5f, layerObstacle);
    if (isParent && !onPlatform) {
        // Parents change only on getting on or off. The flight test in the other branch keeps a
        // body that has just taken off from being attached again by the next step.
        LeavePlatform();
    } else if (!isParent && onPlatform && !isRunBooster) {
        isParent = true;
        transform().SetParent(hit.transform());
    }
}

void S_PlayerMoveController::LeavePlatform() {
    isParent = false;
    // Through the scene root and out again: the body ends a top-level object of the scene.
    if (mainScene) transform().SetParent(mainScene);
    transform().SetParent(nullptr);
}

// --- items --------------------------------------------------------------------------------

void S_PlayerMoveController::CheckItem(bool click) {
    engine::RaycastHit hit;
    // A step with a tap looks only along the camera ray and accepts only ItemClick; other steps
    // probe ahead of the model and accept both tags.
    if (click) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        const engine::Ray ray = cam->ScreenPointToRay(pendingClickAt_);
        if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, kClickRayLength, layerItem))
            return;
        if (!hit.collider->gameObject().CompareTag(S_ConstName::ItemClick)) return;
        // Reach is measured from the body, not the camera: an item the camera ray meets is still
        // refused at 12 units from the player.
        if (!Reachable(transform().position(), hit.point)) return;
    } else {
        if (!charController) return;
        const Vector3 from = charController->bounds().center + Vector3(0.0f, 1.0f, 0.0f);
        const Vector3 forward = rotationPlayer ? rotationPlayer->forward() : transform().forward();
        if (!engine::Physics::Raycast(from, forward, hit, radius, layerItem)) return;
        const engine::Object& item = hit.collider->gameObject();
        if (!item.CompareTag(S_ConstName::Item) && !item.CompareTag(S_ConstName::ItemClick)) return;
        if (!Reachable(from, hit.point)) return;
    }
    // Without a tap this repeats on each step while the item stays in front, so ActionInteract
    // must bear repeated calls.
    if (auto* interactive = hit.collider->GetComponent<S_Iinteractive>())
        interactive->ActionInteract();
}

bool S_PlayerMoveController::Reachable(const Vector3& start, const Vector3& point) const {
    const float distance = engine::Distance(start, point);
    if (distance > kItemReach) return false;
    return !engine::Physics::Raycast(start, engine::Normalized(point - start), distance,
                                     layerGround);
}

// --- footsteps ----------------------------------------------------------------------------

void S_PlayerMoveController::FootStep() {
    const Vector3 v = charController ? charController->velocity() : engine::vec3::zero;
    dirMove = isClamb ? engine::Vector2(v.x, v.y) : engine::Vector2(v.x, v.z);
    speedMove = glm::length(dirMove);
    // Adds up speed per call, not distance. The remainder drops below the current speed just as
    // the sum passes the span: at speed 6 on the ground, call 67 reaches 402, remainder 2, and the
    // step sounds. At speed 0 the test cannot pass.
    lengthFootStep += speedMove;
    const float span = isClamb ? kStepSpanWall : kStepSpanGround;
    if (speedMove > std::fmod(lengthFootStep, span)) {
        PlayFootStep();
        lengthFootStep = 0.0f;
    }
}

void S_PlayerMoveController::PlayFootStep() {
    if (!runSfx || !audioSource_) return;
    const std::vector<const engine::AudioClip*>& clips =
        isInPipeline ? listClipsInPipe : (isClamb ? listClipsClambs : listClips);
    // Clips beyond this count are never picked, and a shorter list stays silent. A pipe takes
    // precedence over a wall.
    const int count = isInPipeline || isClamb ? 2 : 3;
    if (static_cast<int>(clips.size()) < count) return;
    audioSource_->PlayOneShot(clips[engine::Random::Range(0, count)]);
    audioSource_->Play();
}

// --- jet pack and fans --------------------------------------------------------------------

void S_PlayerMoveController::RunBooster(bool value, bool isStart, std::function<void()> ac,
                                        std::function<void()> ac2) {
    float& gra = Gra();
    gra = 0.0f;
    // Switching off calls neither callback. Unless isStart is set, the body drops at once with gra
    // -50.
    if (!value) {
        SetJumpDown(true);
        flyUp = false;
        flyDown = false;
        if (!isStart) gra = -50.0f;
        isRunBooster = false;
        return;
    }
    isRunBooster = true;
    // Wall, platform and jump must all end first: Move tests the wall before flight and returns
    // during a jump, and a parent platform would drag the flying body along.
    SetWall(false);
    if (isParent) LeavePlatform();
    if (isJumping) {
        SetJump(false, isClambing);
        SetJumpDown(true);
        AnimTrigger(S_ConstName::isJumpDown);
    }
    gra = 0.0f;
    if (ac2) ac2();
    SetJumpDown(false);
    // Stops an earlier take-off, so that two tweens never write gra together. The new one lifts
    // gra to 3 in half a second, then runs `ac` and sets gra to 0.
    flyTween_.Kill();
    flyTween_ =
        engine::TweenService::Current()
            .FloatTo(
                &gameObject(), [this] { return Gra(); }, [this](float v) { Gra() = v; }, 3.0f, 0.5f)
            .OnComplete([this, ac = std::move(ac)] {
                if (ac) ac();
                Gra() = 0.0f;
                SetJumpDown(true);
            });
}

void S_PlayerMoveController::SetFly(const Vector3& pos, const engine::Transform* idFan) {
    if (pos != engine::vec3::zero) {
        // A set jump flag would make Move return before it adds flyBooster.
        isJumping = false;
        Gra() = 0.0f;
        flyBooster = pos;
        idFanCurrent = idFan;
    } else if (idFan == idFanCurrent) {
        idFanCurrent = nullptr;
        flyBooster = engine::vec3::zero;
    }
}

void S_PlayerMoveController::ResetFly() {
    Gra() = 0.0f;
    flyBooster = engine::vec3::zero;
    idFanCurrent = nullptr;
    // The rest applies in jet-pack flight only: it levels the flight and opens the wings again.
    if (!isRunBooster) return;
    flyUp = false;
    flyDown = false;
    Gra() = 0.0f;
    AnimBool(S_ConstName::SetFly, true);
    if (boosterPlayer) boosterPlayer->OpenWing();
}

// --- attack and the rest ------------------------------------------------------------------

void S_PlayerMoveController::Attack() {
    // Calls within a second of the last accepted attack are ignored.
    if (isAttack) return;
    isAttack = true;
    if (S_PlayReferences* refs = S_PlayReferences::Instance()) refs->Attack();
    Invoke("ResetAttack", kAttackCoolDown, [this] { isAttack = false; });
}

void S_PlayerMoveController::Teleport(const Vector3& pos) {
    // Changes the position only; gra and the jump, slide and flight flags carry over.
    transform().SetPosition(pos);
}
