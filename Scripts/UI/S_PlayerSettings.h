#pragma once
// The player's own settings beyond the sound switches, kept in the preference store and
// shown in the settings panel: the touch pad's dead zone, the camera's drag sensitivity,
// the interface scale, the left-handed layout (pad and buttons swapped sides) and the
// high-contrast interface. The
// defaults leave the game as it plays without them.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class Joystick;
class RectTransform;
}  // namespace engine
class S_CameraController;

class S_PlayerSettings : public engine::Component {
public:
    static constexpr const char* kDeadZoneKey = "PadDeadZone";
    static constexpr const char* kSensitivityKey = "CameraSensitivity";
    static constexpr const char* kUiScaleKey = "UiScale";
    static constexpr const char* kLeftHandedKey = "LeftHanded";
    static constexpr const char* kHighContrastKey = "HighContrast";
    static constexpr float kDefaultDeadZone = 0.0f;
    static constexpr float kMaxDeadZone = 0.5f;
    static constexpr float kDefaultSensitivity = 1.0f;
    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 3.0f;
    static constexpr float kDefaultUiScale = 1.0f;
    static constexpr float kMinUiScale = 0.75f;
    static constexpr float kMaxUiScale = 1.5f;

    // --- configured ---
    engine::Joystick* pad = nullptr;
    S_CameraController* camera = nullptr;
    std::vector<engine::Canvas*> canvases;
    // Widgets that change sides in the left-handed layout.
    std::vector<engine::RectTransform*> sideWidgets;

    // Stored values, clamped to their ranges (an out-of-range stored value is logged).
    static float DeadZone();
    static float Sensitivity();
    static float UiScale();
    static bool LeftHanded();
    // The interface drawn in high contrast (the windowed renderer reads it each frame).
    static bool HighContrast();
    // Sizes a canvas for the stored interface scale, from the reference height it was
    // built with: a smaller reference size draws every widget larger.
    static void ScaleCanvas(engine::Canvas& canvas, float baseReferenceHeight);

    void SetDeadZone(float value);
    void SetSensitivity(float value);
    void SetUiScale(float value);
    void SetLeftHanded(bool value);
    void SetHighContrast(bool value);
    // Applies every stored setting to the configured pieces.
    void Apply();

protected:
    void Start() override;

private:
    void ApplyLayout(bool leftHanded);
    // The camera's own speed and the canvases' reference sizes before any setting.
    float baseRotateSpeed_ = -1.0f;
    std::vector<float> baseReference_;
    bool mirrored_ = false;
};
