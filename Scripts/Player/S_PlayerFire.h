#pragma once
// The player's rockets and slap: while rocket mode is on, rockets fire by themselves at
// damageable enemies in the aiming line, one shot at a time; the slap has a 2 s cool-down.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class S_PlayReferences;

class S_PlayerFire : public engine::Component {
public:
    // --- configured ---
    engine::Transform* posStart = nullptr;
    engine::LayerMask layerCollider = 0;
    float distanceFire = 100.0f;
    // The aiming marker on the overlay; its position is in screen pixels.
    engine::RectTransform* posStartRaycast = nullptr;
    engine::Image* slapUi = nullptr;
    // The inventory; the scene's one when not configured.
    S_PlayReferences* references = nullptr;

    // --- state ---
    bool isFire = false;
    bool isFiring = false;
    bool canSlap = true;

    bool IsFire() const { return isFire; }
    void Slap();
    void Fire(engine::Vector3 Target);

    static constexpr float kSlapCoolDown = 2.0f;
    static constexpr float kIdleDelay = 1.0f;

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    S_PlayReferences* References();
    void Launch(engine::Vector3 target);
};
