/*
 * Each late update takes the winning virtual camera from the registry, asks it for this frame's
 * pose and writes that pose, or an eased mix, to the object's own transform. A switch is handled
 * before the pose is computed, because SnapToTarget only acts on the next UpdatePose.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

void CameraBrain::OnEnable() {
    active_ = nullptr;
    blendDuration_ = 0.0f;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* best = engine().GetSubsystem<CameraRegistry>().HighestPriority();
    if (!best) {
        active_ = nullptr;
        return;
    }
    const TimeState& time = engine().time();
    const float dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    Transform& self = transform();

    if (best != active_) {
        if (active_ && defaultBlend > 0.0f) {
            // The blend starts from the transform as it stands, so a switch in the middle of a
            // blend carries on from the mixed pose without a jump.
            blendFrom_ = {self.position(), self.rotation()};
            blendElapsed_ = 0.0f;
            blendDuration_ = defaultBlend;
        } else {
            blendDuration_ = 0.0f;
        }
        // A virtual camera that was standing by starts from where its target is now.
        best->SnapToTarget();
        active_ = best;
    }

    const CameraPose& target = active_->UpdatePose(dt);
    if (isBlending()) {
        blendElapsed_ += dt;
        float t = Clamp01(blendElapsed_ / blendDuration_);
        // Halfway stays 0.5, while t = 0.25 becomes 0.0625 * 2.5, about 0.156.
        t = t * t * (3.0f - 2.0f * t);  // ease in and out
        self.SetPositionAndRotation(LerpUnclamped(blendFrom_.position, target.position, t),
                                    Slerp(blendFrom_.rotation, target.rotation, t));
    } else {
        self.SetPositionAndRotation(target.position, target.rotation);
    }
}

}  // namespace engine
