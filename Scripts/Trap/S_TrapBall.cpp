/*
 * Moves a ball by setting its body's velocity anew at each physics step and ties its sound to the
 * effects switch while it is enabled. Enabling applies the switch, subscribes to it and starts the
 * timer that switches the object off.
 */
#include "Scripts/Trap/S_TrapBall.h"

#include "Scripts/Manager/S_AudioManagerGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr const char* kTimeOutCall = "TimeOutBall";
}

void S_TrapBall::OnEnable() {
    const S_AudioManagerGame* manager = S_AudioManagerGame::Ins;
    // Without a manager the ball sounds as if effects were on.
    GetSFX(manager ? manager->runSfx : true);
    S_AudioManagerGame::SetSFX.AddListener(*this, [this](bool status) { GetSFX(status); });
    // A pooled ball placed again lives its whole time, not the rest of its last one.
    CancelInvoke(kTimeOutCall);
    Invoke(kTimeOutCall, timeOut, [this] {
        Unsubscribe();
        gameObject().SetActive(false);
    });
}

void S_TrapBall::OnDisable() { Unsubscribe(); }

void S_TrapBall::Unsubscribe() { S_AudioManagerGame::SetSFX.RemoveListener(*this); }

void S_TrapBall::FixedUpdate() {
    if (!body) return;
    const float step = engine::Time::fixedDeltaTime();
    // With a step of 0.02 s the default figures give -20 on y and 24 on z.
    body->SetVelocity(engine::Vector3(0.0f, powGravity * step, powBall * step));
}

void S_TrapBall::GetSFX(bool status) {
    if (!aus) return;
    if (status)
        aus->Play();
    else
        aus->Pause();
}
