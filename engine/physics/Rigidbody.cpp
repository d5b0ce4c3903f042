/*
 * Holds a body's settings and forwards changes to the physics scene while the body is in it. A
 * `body_` of 0 or more, together with a set `world_`, marks that state. Outside it, settings and
 * velocities are only stored, while forces and move targets are lost. Velocities are read from the
 * scene while the body is there, and from the stored copies otherwise. Non-finite vectors are
 * refused with a warning before anything changes.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A non-finite number would poison the body and, through its bounds, the broadphase:
// refuse it at the door.
bool Refused(const Rigidbody& body, const Vector3& v, const char* what) {
    if (Finite(v)) return false;
    LogWarning("Rigidbody on '{}': {} with a non-finite value ignored", body.gameObject().name,
               what);
    return true;
}

// Zeroes the frozen components, using the rotation or the position flags. With FreezePositionY, a
// velocity of (1, 2, 3) becomes (1, 0, 3).
Vector3 Mask(const Vector3& v, RigidbodyConstraints c, bool rotation) {
    const auto x =
        rotation ? RigidbodyConstraints::FreezeRotationX : RigidbodyConstraints::FreezePositionX;
    const auto y =
        rotation ? RigidbodyConstraints::FreezeRotationY : RigidbodyConstraints::FreezePositionY;
    const auto z =
        rotation ? RigidbodyConstraints::FreezeRotationZ : RigidbodyConstraints::FreezePositionZ;
    return {HasFlag(c, x) ? 0.0f : v.x, HasFlag(c, y) ? 0.0f : v.y, HasFlag(c, z) ? 0.0f : v.z};
}

}  // namespace

Rigidbody::~Rigidbody() {
    // A body that was never enabled has no world and nothing to drop.
    if (world_) world_->scene().DropBody(*this);
}

void Rigidbody::OnEnable() {
    world_ = &engine().GetSubsystem<PhysicsWorld>();
    world_->scene().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->scene().RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // Keeps the mass positive and finite: zero or a negative value becomes 1e-7, 5e9 becomes 1e9,
    // and NaN or infinity becomes 1.
    mass_ = std::isfinite(mass) ? std::clamp(mass, 1e-7f, 1e9f) : 1.0f;
    if (world_ && body_ >= 0) world_->scene().BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (world_ && body_ >= 0) world_->scene().BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (world_ && body_ >= 0) world_->scene().BodySettingsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    // The stored velocities are masked at once, so a newly frozen axis does not bring back old
    // motion from them.
    velocity_ = Mask(velocity_, constraints_, false);
    angularVelocity_ = Mask(angularVelocity_, constraints_, true);
    if (world_ && body_ >= 0) world_->scene().BodySettingsChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    return world_ && body_ >= 0 ? world_->scene().Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (Refused(*this, v, "SetVelocity")) return;
    // The stored copy is masked here, while the scene is given the unmasked value.
    velocity_ = Mask(v, constraints_, false);
    if (world_ && body_ >= 0) world_->scene().SetVelocity(*this, v);
}

Vector3 Rigidbody::angularVelocity() const {
    return world_ && body_ >= 0 ? world_->scene().AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (Refused(*this, w, "SetAngularVelocity")) return;
    angularVelocity_ = Mask(w, constraints_, true);
    if (world_ && body_ >= 0) world_->scene().SetAngularVelocity(*this, w);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Refused(*this, force, "AddForce")) return;
    if (world_ && body_ >= 0) world_->scene().AddForce(*this, force, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (Refused(*this, position, "MovePosition")) return;
    if (world_ && body_ >= 0) world_->scene().SetTargetPosition(*this, position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    // Also refuses a quaternion too short to normalise; the limit is on the squared length, so it
    // means a length below 1e-6.
    if (!(std::isfinite(rotation.w) && Finite(Vector3(rotation.x, rotation.y, rotation.z))) ||
        glm::dot(rotation, rotation) < 1e-12f) {
        LogWarning("Rigidbody on '{}': MoveRotation with an unusable rotation ignored",
                   gameObject().name);
        return;
    }
    if (world_ && body_ >= 0) world_->scene().SetTargetRotation(*this, rotation);
}

}  // namespace engine
