#pragma once
// A character: a pooled object with a mover, effects, an animated model and a hit,
// death and continue lifecycle. In this game only the player derives from it, and the
// player's deaths and respawns are its run processing's, so the lifecycle hooks here
// are the shape a character offers and do nothing of their own.
#include <string_view>
#include <vector>

#include "Scripts/Gameplay/Character/AnimGenericStateBabyN.h"
#include "Scripts/Gameplay/Character/S_BaseObjectController.h"
#include "engine/tween/Tween.h"

namespace engine {
class ParticleEffect;
}

class S_AnimModelController;
class S_BaseCharacterMoveController;

class S_BaseCharacterController : public S_BaseObjectController {
public:
    S_BaseCharacterMoveController* moveController = nullptr;
    std::vector<engine::ParticleEffect*> effect;
    S_AnimModelController* animModelController = nullptr;
    AnimGenericStateBabyN curState = AnimGenericStateBabyN::Idle;
    bool isDead = false;
    bool isHit = false;
    bool canBeAttack = false;
    engine::Tween textTween;
    engine::Vector3 hitLocalPos{0.0f};

    virtual void OnHit(engine::Transform* parent, const engine::Vector3& localPos) {}
    virtual void OnDie() {}
    virtual void EndGame(bool isWin) {}
    virtual bool CanBeTarget() const { return !isDead && canBeAttack; }
    virtual void ChangeMoveAnimationState(bool isMove) {}
    virtual void ContinueGame() {}
    virtual void OnAnimationEvent(std::string_view eventName) = 0;
};
