/*
 * Sizes the model, holds the winning state and drives the attack layer: Attack sets the layer's
 * weight to 1 at once, and the EndAttack clip event starts a tween that takes it back to 0.
 */
#include "Scripts/Gameplay/Character/Model/S_SeekerAnimModelController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"

void S_SeekerAnimModelController::Setup(int) {
    transform().SetLocalScale(engine::Vector3(kScale));
}

void S_SeekerAnimModelController::SetAnimation(AnimGenericStateBabyN state) {
    if (curState == AnimGenericStateBabyN::Win) return;
    curState = state;
    S_AnimModelController::SetAnimation(state);
}

void S_SeekerAnimModelController::Attack() {
    if (!animator) return;
    // A fade still running from the last attack would go on lowering the weight set on the next
    // line.
    smoothTween.Kill();
    animator->SetLayerWeight(kAttackLayer, 1.0f);
    animator->SetTrigger("Attack");
}

void S_SeekerAnimModelController::OnAnimationEvent(std::string_view eventName) {
    S_AnimModelController::OnAnimationEvent(eventName);
    if (eventName != "EndAttack" || !animator) return;
    engine::Animator* a = animator;
    smoothTween = engine::TweenService::Current().FloatTo(
        &gameObject(), [a] { return a->GetLayerWeight(kAttackLayer); },
        [a](float w) { a->SetLayerWeight(kAttackLayer, w); }, 0.0f, kLayerDownSeconds);
}
