#pragma once
// Base of every character mover that can be slapped: the player's and the racers'.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Rigidbody;
}

class S_CharactorController : public engine::Component {
public:
    // The character's physics body (the player's mover has none).
    engine::Rigidbody* body = nullptr;

    // A slap pushes the character along `dir` with `pow`.
    virtual void BeSlap(const engine::Vector3& dir, float pow) {}
};
