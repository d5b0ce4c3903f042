/*
 * Tweens the part between two local poses, the recorded start and the configured target. Whichever
 * of Start and StartAction comes first records the start pose, and isLoop picks the end to go to.
 */
#include "Scripts/Gameplay/Items/P_DataItemRotation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"

void P_DataItemRotation::Start() { RecordStart(); }

void P_DataItemRotation::RecordStart() {
    // Only the first recording counts: a Start that runs after StartAction would otherwise save a
    // pose already in motion.
    if (recorded_) return;
    recorded_ = true;
    dataStart = enumTypeInteractive == EnumTypeInteractive::rotation ? transform().localEulerAngles()
                                                                     : transform().localPosition();
}

void P_DataItemRotation::StartAction(const P_SceneEvent* action, bool isLoop) {
    // Used in the frame it was made: its pose then is its start pose.
    RecordStart();
    RunAudioPlay();
    const engine::Vector3 to = isLoop ? dataStart : localTargetRotation;
    auto& tweens = engine::TweenService::Current();
    engine::Tween tween = enumTypeInteractive == EnumTypeInteractive::rotation
                              ? tweens.RotateLocalTo(transform(), to, timeRo)
                              : tweens.MoveLocalTo(transform(), to, timeRo);
    tween.WithEase(ease);
    // The event is captured as a pointer, so it must outlive the tween.
    if (isRunActionFinish && action) tween.OnComplete([action] { action->Invoke(); });
}
