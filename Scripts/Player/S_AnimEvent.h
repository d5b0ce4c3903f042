#pragma once
// Receives the events a character's clips fire at set moments (slide end, attack window,
// voice and swing sounds, idle variants) and routes them to gameplay.
#include "engine/core/Component.h"

namespace engine {
class Object;
struct AudioClip;
}  // namespace engine
class S_AiController;
class S_PlayerAnimationHandler;
class S_PlayerMoveController;
class S_SpoonAttack;

class S_AnimEvent : public engine::Component {
public:
    S_PlayerAnimationHandler* PlayerAnimationHandlerBabyQuillrun = nullptr;
    S_PlayerMoveController* player = nullptr;
    S_AiController* controller = nullptr;
    bool isPlayer = false;
    engine::Object* Spoon = nullptr;
    S_SpoonAttack* spoonAttack = nullptr;
    engine::Object* effect = nullptr;

    void EndSlide();
    void StartAttack();
    void StopAttack();
    void AudioAttack();
    void IdleAnimationRandom();
    void PlayAudio(const engine::AudioClip* clip);
    void DeathEventAnimation() {}
    void EventJumpUpAudio() {}
    void StopLayer() {}

protected:
    void Awake() override;
};
