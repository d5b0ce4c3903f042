#pragma once
// A body moved by the physics step: it takes the non-trigger collider on its own
// object as its shape and writes its pose back to the transform after each step.
// Other colliders on the object and on children move with the transform and count
// as attached to this body for contacts. Moving the transform directly teleports
// the body (its velocity is kept).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode : std::uint8_t {
    Force,          // mass * distance / time^2, spread over the next step
    Acceleration,   // distance / time^2, spread over the next step, mass ignored
    Impulse,        // mass * distance / time, at once
    VelocityChange  // distance / time, at once, mass ignored
};

// Freezes in world axes.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) |
                                             static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Frozen axes read and stay zero.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second, world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // Ignored while the body is out of physics (disabled, object inactive) or kinematic.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // Kinematic bodies travel there during the next step (so riders see the motion);
    // dynamic bodies are placed there at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;

    PhysicsWorld* world_ = nullptr;
    int body_ = -1;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept here while the body is out of physics, and handed over when it comes back.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
};

}  // namespace engine
