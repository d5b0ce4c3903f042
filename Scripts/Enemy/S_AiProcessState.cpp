/*
 * Decides how a racer's run ends: as a winner, or as a death followed by recycling. Contacts and
 * the fall timer lead to Win or Die, and a win blocks any later death. The auto-runner writes
 * isJumpDown, which the physics step here turns into a countdown. Die tells the controller at
 * once, and a delayed call then switches the object off and has the controller start it again.
 */
#include "Scripts/Enemy/S_AiProcessState.h"

#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace {
constexpr const char* kInvokeRecycle = "DelayInitAgain";
}  // namespace

void S_AiProcessState::Start() {
    if (!controller) controller = GetComponent<S_AiController>();
    if (controller && !anim) anim = controller->anim;
}

void S_AiProcessState::OnEnable() {
    isWin = false;
    isDie = false;
}

void S_AiProcessState::OnDisable() {
    isJumpDown = false;
    deathY = 0.0f;
}

void S_AiProcessState::FixedUpdate() {
    if (!isJumpDown) {
        deathY = 0.0f;
        return;
    }
    // A step with the flag clear puts this back to 0, so separate falls don't add up. At 0.02 s a
    // step, death comes after about 51 falling steps in a row.
    deathY -= engine().time().fixedDeltaTime;
    if (deathY < -kFallDeathSeconds) Die(false);
}

void S_AiProcessState::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(S_ConstName::DeadZone))
        Die(true);
    else if (other.gameObject().CompareTag(S_ConstName::WinEnemy))
        Win();
}

void S_AiProcessState::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider && collision.collider->gameObject().CompareTag(S_ConstName::DeadZone)) Die(true);
}

void S_AiProcessState::Win() {
    if (isWin) return;
    isWin = true;
    if (!anim) return;
    anim->UnTrigger(S_ConstName::isJumpDown);
    anim->SetTrigger(S_ConstName::Win2);
}

void S_AiProcessState::Die(bool) {
    if (isDie || isWin) return;
    isDie = true;
    if (anim) anim->SetTrigger(S_ConstName::Death);
    if (controller) controller->DieEnemy();
    // The call is scheduled under a name because CancelRecycle finds it by that name.
    Invoke(kInvokeRecycle, kRecycleSeconds, [this] {
        gameObject().SetActive(false);
        if (controller) controller->InitAgain();
    });
}

void S_AiProcessState::CancelRecycle() {
    CancelInvoke(kInvokeRecycle);
}
