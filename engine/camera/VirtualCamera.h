#pragma once
// A camera pose the brain can take: a third-person follow rig behind `follow`.
//
// From the follow target the rig goes out sideways and up by `shoulderOffset` (in the
// target's axes) to the shoulder, up `verticalArmLength` to the hand, then back along the
// target's forward by `cameraDistance`. The camera looks along the target's forward, or
// at `lookAt` when one is set. `damping` (seconds, per axis of the target) lets the rig
// lag behind a moving target; zero is rigid. A collision extension on the same object
// pulls the camera in front of obstacles between the hand and the camera.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class CameraCollisionExtension;
class CameraRegistry;
class Transform;

struct CameraPose {
    Vector3 position{0.0f};
    Quaternion rotation = IdentityRotation();
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    Transform* follow = nullptr;
    Transform* lookAt = nullptr;

    float cameraDistance = 4.0f;
    Vector3 shoulderOffset{0.0f};
    float verticalArmLength = 0.0f;
    Vector3 damping{0.0f};

    // The pose for this frame; `dt` drives the damping. Without a follow target the
    // object's own transform is the pose.
    const CameraPose& UpdatePose(float dt);
    const CameraPose& pose() const { return pose_; }
    // The next update ignores damping (after a respawn or a jump cut).
    void SnapToTarget() { snap_ = true; }

    CameraCollisionExtension* collision() const { return collision_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRegistry;
    friend class CameraCollisionExtension;

    Quaternion Aim(const Vector3& from, const Quaternion& fallback) const;

    CameraPose pose_;
    Vector3 trackedPoint_{0.0f};
    bool snap_ = true;
    std::uint64_t liveOrder_ = 0;
    CameraCollisionExtension* collision_ = nullptr;
};

}  // namespace engine
