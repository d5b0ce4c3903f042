#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraCollisionExtension.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Share of the gap closed in `dt` for a time constant of `seconds` (0: all of it).
float Closing(float seconds, float dt) {
    return seconds > 0.0f ? 1.0f - std::exp(-dt / seconds) : 1.0f;
}
}  // namespace

void VirtualCamera::OnEnable() {
    snap_ = true;
    engine().GetSubsystem<CameraRegistry>().Add(*this);
}

void VirtualCamera::OnDisable() {
    engine().GetSubsystem<CameraRegistry>().Remove(*this);
}

// Towards the look-at target, or `fallback` without one (or when standing on it).
Quaternion VirtualCamera::Aim(const Vector3& from, const Quaternion& fallback) const {
    if (!lookAt) return fallback;
    Vector3 towards = lookAt->position() - from;
    return SqrMagnitude(towards) > 1e-8f ? LookRotation(towards) : fallback;
}

const CameraPose& VirtualCamera::UpdatePose(float dt) {
    if (!follow) {
        pose_.position = transform().position();
        pose_.rotation = Aim(pose_.position, transform().rotation());
        snap_ = false;
        return pose_;
    }

    const Quaternion rotation = follow->rotation();
    const Vector3 target = follow->position();
    if (snap_) {
        trackedPoint_ = target;
    } else {
        // Damp in the target's own axes, so a sideways lag stays sideways as it turns.
        Vector3 gap = glm::inverse(rotation) * (target - trackedPoint_);
        for (int axis = 0; axis < 3; ++axis) gap[axis] *= Closing(damping[axis], dt);
        trackedPoint_ += rotation * gap;
    }

    Vector3 hand =
        trackedPoint_ + rotation * shoulderOffset + rotation * vec3::up * verticalArmLength;
    const Vector3 back = -(rotation * vec3::forward);
    float distance = std::max(cameraDistance, 0.0f);
    if (collision_ && collision_->isActiveAndEnabled()) {
        hand = collision_->ClearArm(trackedPoint_, hand);
        distance = collision_->Resolve(hand, back, distance, dt, snap_);
    }

    pose_.position = hand + back * distance;
    pose_.rotation = Aim(pose_.position, rotation);
    snap_ = false;
    return pose_;
}

}  // namespace engine
