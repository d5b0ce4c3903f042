#pragma once
// A seeker's model: once it has won it stays so; attacking raises its attack layer,
// which eases back down when the attack clip ends.
#include "Scripts/Gameplay/Character/Model/S_AnimModelController.h"
#include "engine/tween/Tween.h"

class S_SeekerAnimModelController : public S_AnimModelController {
public:
    AnimGenericStateBabyN curState = AnimGenericStateBabyN::Idle;
    engine::Tween smoothTween;

    static constexpr float kScale = 20.0f;
    static constexpr int kAttackLayer = 1;
    static constexpr float kLayerDownSeconds = 0.5f;

    void Setup(int param) override;
    void ExtraSetting(int) override {}
    void SetAnimation(AnimGenericStateBabyN state) override;
    void Attack();
    void OnAnimationEvent(std::string_view eventName) override;
};
