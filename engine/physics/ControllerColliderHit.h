#pragma once
// Sent to the components of a character controller's object for each collider it
// touched while moving.
#include "engine/math/Math.h"

namespace engine {

class CharacterController;
class Collider;
class Object;
class Rigidbody;
class Transform;

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 moveDirection{0.0f};
    float moveLength = 0.0f;

    Object& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
