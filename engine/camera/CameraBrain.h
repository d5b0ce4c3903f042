#pragma once
// Drives the camera it sits on: every LateUpdate the object takes the pose of the live
// virtual camera with the highest priority. When that changes, the camera eases from
// where it was to the new one over `defaultBlend` seconds (0: a cut). Disabled, it
// leaves the camera alone (a scripted camera move can then take it); enabled again, it
// cuts to the current virtual camera.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"

namespace engine {

class CameraBrain : public Component {
public:
    float defaultBlend = 0.0f;
    bool ignoreTimeScale = false;

    VirtualCamera* activeVirtualCamera() const { return active_; }
    bool isBlending() const { return blendDuration_ > 0.0f && blendElapsed_ < blendDuration_; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    VirtualCamera* active_ = nullptr;
    CameraPose blendFrom_;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
};

}  // namespace engine
