/*
 * Drives the animator by trigger name, so its controller needs triggers matching these strings.
 * Clip events reach OnEvent before the home idle handling.
 */
#include "Scripts/Gameplay/Character/Model/S_AnimModelController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

const char* S_AnimModelController::TriggerOf(AnimGenericStateBabyN state) {
    switch (state) {
        case AnimGenericStateBabyN::Idle: return "Idle";
        case AnimGenericStateBabyN::Run: return "Run";
        case AnimGenericStateBabyN::Hit: return "Hit";
        case AnimGenericStateBabyN::Win: return "Win";
        case AnimGenericStateBabyN::Jump: return "Jump";
        case AnimGenericStateBabyN::Die: return "Die";
    }
    return "Idle";
}

// Appends on each call, so running it twice would list the skin renderers twice.
void S_AnimModelController::BeforeSetup() {
    skinExtraObject.insert(skinExtraObject.end(), skinObject.begin(), skinObject.end());
}

void S_AnimModelController::SetAnimation(AnimGenericStateBabyN state) {
    if (animator) animator->SetTrigger(TriggerOf(state));
}

void S_AnimModelController::OnAnimationEvent(std::string_view eventName) {
    if (OnEvent) OnEvent(eventName);
    // Only "EndHomeIdle" raises the count, even without an animator. The first end does nothing,
    // the second picks variant 0, 1 or 2, and the third does nothing again.
    if (eventName != "EndHomeIdle" || ++homeIdleEnds_ % 2 != 0 || !animator) return;
    animator->SetInteger("RandomAnim", engine::Random::Range(0, kHomeIdleVariants));
    animator->SetTrigger("HomeIdle");
}
