#pragma once
// A device part that is smashed away: the explosion at 0.3 s, gone at 0.5 s.
#include "Scripts/Gameplay/Items/S_IStartinteractive.h"

namespace engine {
class Collider;
class Object;
class Renderer;
}  // namespace engine

class S_DataItemAttack : public S_IStartinteractive {
public:
    engine::Object* thisItem = nullptr;
    engine::Collider* collider = nullptr;  // optional, switched off afterwards
    engine::Renderer* render = nullptr;    // found on thisItem

    static constexpr float kEffectDelay = 0.3f;
    static constexpr float kGoneDelay = 0.2f;

    void StartAction(const P_SceneEvent* action, bool isLoop) override;

protected:
    void Awake() override;

private:
    engine::Routine Ie_Smash(const P_SceneEvent* action);
};
