#pragma once
// A hider's model: once it has won or died it stays so, a hit only gives way to death,
// and after its death clip it fades out and goes back to the pool.
#include <functional>
#include <vector>

#include "Scripts/Gameplay/Character/Model/S_AnimModelController.h"
#include "engine/tween/Tween.h"

class P_HiderAnimModelController : public S_AnimModelController {
public:
    std::vector<engine::Renderer*> hair;
    AnimGenericStateBabyN curState = AnimGenericStateBabyN::Idle;
    std::function<void()> onComplete;

    static constexpr float kScale = 7.5f;
    static constexpr float kFadeDelaySeconds = 3.0f;
    static constexpr float kFadeSeconds = 0.5f;

    void Setup(int param) override;
    void ExtraSetting(int) override {}
    void SetAnimation(AnimGenericStateBabyN state) override;
    void OnAnimationEvent(std::string_view eventName) override;
    void TurnOffObject() override;
    bool fadePending() const;

protected:
    void OnDisable() override;

private:
    void FadeOut();
    void CancelFade();
    void SetAlphaAll(float alpha);

    float alpha_ = 1.0f;
    engine::Tween fade_;
};
