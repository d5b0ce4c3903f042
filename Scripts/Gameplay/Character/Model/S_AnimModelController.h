#pragma once
// An animated model: plays the generic states by their triggers, passes its clip events
// on, and every second end of the home idle picks another one.
#include <functional>
#include <string_view>
#include <vector>

#include "Scripts/Gameplay/Character/AnimGenericStateBabyN.h"
#include "Scripts/Gameplay/Character/Model/S_BaseModelController.h"

namespace engine {
class Animator;
}

class S_AnimModelController : public S_BaseModelController {
public:
    engine::Animator* animator = nullptr;
    std::function<void(std::string_view)> OnEvent;
    std::vector<engine::Renderer*> skinObject;
    int numRunAnim = 0;

    static constexpr int kHomeIdleVariants = 3;

    virtual void SetAnimation(AnimGenericStateBabyN state);
    virtual void OnAnimationEvent(std::string_view eventName);

    static const char* TriggerOf(AnimGenericStateBabyN state);

protected:
    void BeforeSetup() override;

private:
    int homeIdleEnds_ = 0;
};
