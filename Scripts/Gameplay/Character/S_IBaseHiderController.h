#pragma once
// What a hider in a chase game can do; the player character is one.
#include "Scripts/Gameplay/Character/HiderFormBabyN.h"

namespace engine {
class Transform;
}

class S_IBaseHiderController {
public:
    virtual ~S_IBaseHiderController() = default;
    virtual void Transform() = 0;
    virtual void Hide(engine::Transform* target) = 0;
    virtual void GoOut(engine::Transform* target) = 0;
    virtual void OnEnterSafeZone() = 0;
    virtual void OnExitSafeZone() = 0;
    virtual bool CollectItem() = 0;
    virtual bool CanBoosterShow() const = 0;
    virtual HiderFormBabyN Form() const = 0;
};
