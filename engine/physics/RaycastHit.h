#pragma once
// The closest hit of a ray cast. `collider` is null when nothing was hit (a batched
// ray that missed leaves its slot like that).
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
    Object* gameObject() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
