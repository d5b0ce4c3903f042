/*
 * Runs a trap's timed sequence from a trigger contact and brings it back to the armed state.
 * OnTriggerEnter accepts a matching contact and sets isRun, which turns away further ones until
 * Ie_RunTrap finishes or ResetTrap clears it. Enabling and disabling both go through ResetTrap,
 * after the base class has dealt with the sound.
 */
#include "Scripts/Trap/S_TrapController.h"

#include "Scripts/S_ConstName.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr const char* kRunTrap = "RunTrap";
constexpr const char* kDisableCall = "DisableTrap";

void Show(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void S_TrapController::OnEnable() {
    S_AudioTrap::OnEnable();
    ResetTrap();
    // An earlier enabling's switch-off would otherwise cut this one short.
    CancelInvoke(kDisableCall);
    if (timeDisable > 0.0f)
        Invoke(kDisableCall, timeDisable, [this] { gameObject().SetActive(false); });
}

void S_TrapController::OnDisable() {
    S_AudioTrap::OnDisable();
    ResetTrap();
}

void S_TrapController::ResetTrap() {
    if (sequence_) StopRoutine(sequence_);
    sequence_ = {};
    isRun = false;
    if (anim) anim->SetBool(kRunTrap, false);
    Show(deathZone, false);
    Show(effectExp, false);
    // The sequence hides the body only when timeOff is above 0, so other traps keep the visibility
    // they were given.
    if (timeOff > 0.0f) Show(mainTrap, true);
}

void S_TrapController::OnTriggerEnter(engine::Collider& other) {
    const engine::Object& o = other.gameObject();
    const bool springs = o.CompareTag(S_ConstName::Player) || (useForBot && o.CompareTag(S_ConstName::Enemy));
    if (!springs || !anim || isRun) return;
    isRun = true;
    sequence_ = StartRoutine(Ie_RunTrap());
}

// For a bear trap with timeOff 2, the animation starts at 0.5 s, the zone shows from 0.75 s to
// 1.25 s, the effect goes at 2.25 s, and the body returns and the trap re-arms at 4.25 s.
engine::Routine S_TrapController::Ie_RunTrap() {
    if (isTrapBear) co_await engine::Wait(kBearDelay);
    anim->SetBool(kRunTrap, true);
    PlayClip();
    Show(effectExp, true);
    if (timeOff > 0.0f) Show(mainTrap, false);
    co_await engine::Wait(kZoneShowDelay);
    Show(deathZone, true);
    co_await engine::Wait(kZoneShownSeconds);
    Show(deathZone, false);
    co_await engine::Wait(kEffectShownSeconds);
    Show(effectExp, false);
    if (timeOff > 0.0f) {
        co_await engine::Wait(timeOff);
        Show(mainTrap, true);
    }
    isRun = false;
    anim->SetBool(kRunTrap, false);
    // Cleared so that a later ResetTrap does not try to stop a routine that has already ended.
    sequence_ = {};
}

void S_TrapController::SetDataForce(engine::Transform* start) {
    inforStart = start;
    if (!isFly || !body || !start) return;
    // Drops the old motion so that it does not add to the launch.
    body->SetVelocity(engine::vec3::zero);
    body->AddForce(start->forward() * Pow);
}
