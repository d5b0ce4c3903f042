#pragma once
// A slap volume on an attacking character's hand, opened and closed by its attack clip.
// While open it throws away, or hurts, any character it meets except its owner.
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class BeSlaped;

class S_SpoonAttack : public engine::Component {
public:
    engine::Collider* col = nullptr;
    // The owner's own receiver, never hit.
    BeSlaped* mainCharactor = nullptr;
    float Pow = 100.0f;
    // The push runs from the first to the second.
    std::array<engine::Transform*, 2> posSlap{};
    bool isPlayer = false;
    bool canAttack = false;
    engine::Vector3 dir{0.0f, 0.0f, 1.0f};

    void SetAttack(bool status);
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
};
