#pragma once
// What a rigid body's collision-enter tells each side: the other collider and the
// contact points, with normals pointing towards the receiving side.
#include <array>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;  // the other side
    Vector3 relativeVelocity{0.0f};
    std::array<ContactPoint, kMaxContacts> contacts{};
    int contactCount = 0;

    const ContactPoint& GetContact(int index) const { return contacts[index]; }
    Object& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
