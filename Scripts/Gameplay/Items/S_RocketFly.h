#pragma once
// The rocket the player fires: it flies straight toward its target point a fixed
// distance every physics step, damages what it reaches and explodes. Pooled: it goes
// back to the pool by switching itself off, after its hit or after 5 s.
#include <array>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

namespace engine {
class Collider;
}

class S_RocketFly : public engine::Component {
public:
    // --- configured ---
    float speed = 1.0f;  // units per physics step
    engine::LayerMask layerTarget = 0;
    int dmg = 1;
    engine::Transform* posStartFire = nullptr;  // the nose; hits are looked for around it

    // --- state ---
    std::vector<engine::Vector3> listPostMove;
    engine::Vector3 dir2{0.0f, 0.0f, 1.0f};

    // Launch along the points; entry 0 is where the pool placed the rocket.
    void SetDataFire(std::span<const engine::Vector3> positions);

    static constexpr float kLifeSeconds = 5.0f;
    static constexpr float kHitRadius = 3.0f;
    static constexpr int kMaxHits = 16;

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    // True when the rocket hit and exploded.
    bool CheckHits();
    void Explode();
    void ScheduleEnd();

    std::array<engine::Collider*, kMaxHits> hits_{};
};
