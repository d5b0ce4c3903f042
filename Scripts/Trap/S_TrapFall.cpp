#include "Scripts/Trap/S_TrapFall.h"

#include <algorithm>

#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenService.h"

namespace {
constexpr const char* kResetCall = "ResetTrap";
}

void S_TrapFall::OnEnable() {
    posStart = transform().position();
    // A platform switched off halfway through a warning is armed again when it comes back.
    isFall = false;
    isPlayerIn = false;
}

void S_TrapFall::Start() { FillActions(); }

void S_TrapFall::FillActions() {
    actionTrap = {{::typeTrap::Fall, &S_TrapFall::TrapFall},
                  {::typeTrap::Rotation, &S_TrapFall::TrapRotation},
                  {::typeTrap::Hidetrap, &S_TrapFall::TrapHide}};
}

void S_TrapFall::OnDisable() {
    // The warning and the motion routines end with the object; a motion cut off halfway
    // must not leave the platform stranded where it was, nor armed forever.
    if (acting_) {
        engine::TweenService::Current().KillTweensOf(transform());
        transform().SetPosition(posStart);
        acting_ = false;
    }
    isFall = false;
    isPlayerIn = false;
}

void S_TrapFall::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(S_ConstName::Charactor) || isFall) return;
    isFall = true;
    isPlayerIn = true;
    StartRoutine(Ie_Warning());
}

void S_TrapFall::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(S_ConstName::Charactor) || !isContinueWhenGetOut) return;
    isFall = false;
    isPlayerIn = false;
}

engine::Routine S_TrapFall::Ie_Warning() {
    // The step length runs linearly from 0.3 s down to 0.1 s over timeDelay; steps run
    // back to back, so the time elapsed is the sum of the steps taken.
    float sum = 0.0f;
    bool lit = false;
    while (sum <= timeDelay) {
        const float t = timeDelay > 0.0f ? std::min(sum / timeDelay, 1.0f) : 1.0f;
        const float step = kFirstStep + (kLastStep - kFirstStep) * t;
        lit = !lit;
        warningValue = lit ? targetChangeColor : 0.0f;
        co_await engine::Wait(step);
        sum += step;
    }
    warningValue = 0.0f;
    if (!isPlayerIn) co_return;
    if (actionTrap.empty()) FillActions();
    const auto action = actionTrap.find(typeTrap);
    if (action != actionTrap.end()) (this->*(action->second))();
}

engine::Tween S_TrapFall::StartShake(float randomness) {
    return engine::TweenService::Current()
        .ShakePosition(transform(), kShakeSeconds, kShakeStrength, kShakeVibrato, randomness, false, true)
        .WithEase(engine::Ease::InCubic);
}

void S_TrapFall::TrapFall() { StartRoutine(Ie_Fall()); }

engine::Routine S_TrapFall::Ie_Fall() {
    isFall = true;
    acting_ = true;
    auto& tweens = engine::TweenService::Current();
    co_await StartShake(kFallShakeRandomness).Completion();
    const engine::Vector3 down = transform().position() - engine::Vector3(0.0f, kFallDistance, 0.0f);
    co_await tweens.MoveTo(transform(), down, kFallSeconds).WithEase(engine::Ease::InCubic).Completion();
    acting_ = false;
    ScheduleReset();
    gameObject().SetActive(false);
}

void S_TrapFall::TrapRotation() { StartRoutine(Ie_Rotation()); }

engine::Routine S_TrapFall::Ie_Rotation() {
    acting_ = true;
    auto& tweens = engine::TweenService::Current();
    co_await StartShake(kTiltShakeRandomness).Completion();
    // Added to where it stands now, so every use tilts it further.
    const engine::Vector3 target = transform().localEulerAngles() + agleRotation;
    co_await tweens.RotateLocalTo(transform(), target, kTiltSeconds, engine::RotateMode::Euler)
        .Completion();
    acting_ = false;
    isFall = false;
    isPlayerIn = false;
}

void S_TrapFall::TrapHide() {
    ScheduleReset();
    gameObject().SetActive(false);
}

void S_TrapFall::ScheduleReset() {
    // A delayed call by name: it still fires while the platform is switched off.
    if (isReset) Invoke(kResetCall, kResetSeconds, [this] { ResetTrap(); });
}

void S_TrapFall::ResetTrap() {
    isFall = false;
    isPlayerIn = false;
    transform().SetPosition(posStart);
    gameObject().SetActive(true);
}
