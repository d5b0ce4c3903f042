/*
 * Launches or pushes the player on trigger contacts, optionally in an on and off cycle run by a
 * routine. Enabling works out the direction and starts the cycle; entering applies a jump or a
 * push; leaving, the off phase and disabling all end the push through EndPush. isTrigger marks a
 * contact not yet ended, so a repeated EndPush does nothing.
 */
#include "Scripts/Gameplay/Items/S_FlyPlayer.h"

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Object.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/Collider.h"

namespace {
constexpr float kOnPhase = 5.0f;
}

void S_FlyPlayer::OnEnable() {
    // Worked out once per enabling: moving either end afterwards does not turn the stream. With an
    // end unset the direction is zero, and so is the push.
    Dir = start && Finish ? engine::Normalized(Finish->position() - start->position())
                          : engine::vec3::zero;
    if (!isDelay) return;
    // A cycle starts with its on phase, also when it was cut off while resting.
    Play(true);
    isRun = true;
    if (coll) coll->SetEnabled(true);
    StopRoutine(cycle_);
    cycle_ = StartRoutine(Ie_Cycle());
}

void S_FlyPlayer::OnDisable() {
    // A cycle is started again on the next enabling; never two at once.
    StopRoutine(cycle_);
    cycle_ = {};
    // Put away with the player inside: no exit comes, and the push must not outlive it.
    EndPush();
}

engine::Routine S_FlyPlayer::Ie_Cycle() {
    while (true) {
        co_await engine::Wait(kOnPhase);
        // The push is ended here directly, before the collider goes off, without relying on an
        // exit event.
        if (isTurn && playerControl) EndPush();
        isRun = false;
        Play(false);
        if (coll) coll->SetEnabled(false);
        co_await engine::Wait(timeDelay);
        Play(true);
        isRun = true;
        if (coll) coll->SetEnabled(true);
    }
}

void S_FlyPlayer::Play(bool on) {
    if (particle) {
        if (on)
            particle->Play();
        else
            particle->Stop();
    }
    dotAnim.SetPaused(!on);
}

void S_FlyPlayer::TakeMover(engine::Collider& other) {
    if (!playerControl) playerControl = other.GetComponent<S_PlayerMoveController>();
}

void S_FlyPlayer::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(S_ConstName::Player) || !isTurn || !isRun) return;
    isTrigger = true;
    TakeMover(other);
    if (!playerControl) return;
    switch (typeFly) {
        case ::typeFly::Jump:
            playerControl->JumpHight(power);
            break;
        case ::typeFly::Fly:
            // With Dir of length 1, a powMove of 2 gives a push of length 1.
            playerControl->SetFly(Dir * 0.5f * powMove, &transform());
            break;
        case ::typeFly::MoveSpeed:
            break;
    }
}

void S_FlyPlayer::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(S_ConstName::Player)) return;
    TakeMover(other);
    EndPush();
}

void S_FlyPlayer::EndPush() {
    if (!isTrigger) return;
    isTrigger = false;
    // Jump pads set isTrigger as well; the kind test keeps them from clearing a push they never
    // gave.
    if (typeFly == ::typeFly::Fly && playerControl)
        playerControl->SetFly(engine::vec3::zero, &transform());
}
