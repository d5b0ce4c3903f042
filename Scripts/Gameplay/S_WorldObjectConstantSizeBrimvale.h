#pragma once
// Keeps an object facing away from the camera and, closer than 50 units, at the same size
// on screen.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class S_WorldObjectConstantSizeBrimvale : public engine::Component {
public:
    float FixedSize = 0.005f;
    bool isScale = true;
    engine::Camera* camera = nullptr;  // the main camera when not set

    static constexpr float kScaleRange = 50.0f;

protected:
    void Start() override;
    void FixedUpdate() override;
};
