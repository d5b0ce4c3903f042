#pragma once
// A rolling ball: driven along the world's z axis at a fixed velocity per physics step,
// sinking as it goes, silent while the effects switch is off, and gone after timeOut.
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

class S_TrapBall : public engine::Component {
public:
    engine::Rigidbody* body = nullptr;
    engine::AudioSource* aus = nullptr;
    // Scaled by the physics step, so the speeds follow the physics rate.
    float powBall = 1200.0f;
    float powGravity = -1000.0f;
    float timeOut = 10.0f;

    void GetSFX(bool status);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void Unsubscribe();
};
