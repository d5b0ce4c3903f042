#pragma once
// A device part that turns or slides to its target pose, or back to its start pose on
// the return of a looping device.
#include "Scripts/Gameplay/Items/EnumTypeInteractive.h"
#include "Scripts/Gameplay/Items/S_IStartinteractive.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

class P_DataItemRotation : public S_IStartinteractive {
public:
    // Target local angles (rotation) or local position (move).
    engine::Vector3 localTargetRotation{0.0f};
    float timeRo = 1.0f;
    engine::Ease ease = engine::Ease::Linear;
    EnumTypeInteractive enumTypeInteractive = EnumTypeInteractive::rotation;
    bool isRunActionFinish = true;
    engine::Vector3 dataStart{0.0f};

    void StartAction(const P_SceneEvent* action, bool isLoop) override;

protected:
    void Start() override;

private:
    void RecordStart();
    bool recorded_ = false;
};
