/*
 * Keeps player settings in the preference store and pushes them onto the pad, camera, canvases and
 * side widgets. The setters clamp numbers and store the value; all but the high-contrast one then
 * call Apply, which reads the settings back from the store. The component itself holds just the
 * starting camera speed, the starting canvas heights and a mirrored flag. Results are worked out
 * from those starting values, so repeated Apply calls do not compound.
 */
#include "Scripts/UI/S_PlayerSettings.h"

#include <algorithm>

#include "Scripts/Gameplay/UserInput/S_CameraController.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace {

// A stored sensitivity of 5 is logged and returned as 3. The store is not rewritten, so the
// warning comes back at the next read.
float Stored(const char* key, float fallback, float low, float high) {
    const float value = engine::Prefs::GetFloat(key, fallback);
    if (value >= low && value <= high) return value;
    engine::LogWarning("Settings: {} = {} is out of range; using {}", key, value, std::clamp(value, low, high));
    return std::clamp(value, low, high);
}

}  // namespace

float S_PlayerSettings::DeadZone() {
    return Stored(kDeadZoneKey, kDefaultDeadZone, 0.0f, kMaxDeadZone);
}
float S_PlayerSettings::Sensitivity() {
    return Stored(kSensitivityKey, kDefaultSensitivity, kMinSensitivity, kMaxSensitivity);
}
float S_PlayerSettings::UiScale() {
    return Stored(kUiScaleKey, kDefaultUiScale, kMinUiScale, kMaxUiScale);
}
bool S_PlayerSettings::LeftHanded() {
    return engine::Prefs::GetInt(kLeftHandedKey, 0) == 1;
}
bool S_PlayerSettings::HighContrast() {
    return engine::Prefs::GetInt(kHighContrastKey, 0) == 1;
}

void S_PlayerSettings::SetDeadZone(float value) {
    engine::Prefs::SetFloat(kDeadZoneKey, std::clamp(value, 0.0f, kMaxDeadZone));
    Apply();
}
void S_PlayerSettings::SetSensitivity(float value) {
    engine::Prefs::SetFloat(kSensitivityKey, std::clamp(value, kMinSensitivity, kMaxSensitivity));
    Apply();
}
void S_PlayerSettings::SetUiScale(float value) {
    engine::Prefs::SetFloat(kUiScaleKey, std::clamp(value, kMinUiScale, kMaxUiScale));
    Apply();
}
void S_PlayerSettings::SetLeftHanded(bool value) {
    engine::Prefs::SetInt(kLeftHandedKey, value ? 1 : 0);
    Apply();
}

void S_PlayerSettings::SetHighContrast(bool value) {
    engine::Prefs::SetInt(kHighContrastKey, value ? 1 : 0);
}

void S_PlayerSettings::ScaleCanvas(engine::Canvas& canvas, float baseReferenceHeight) {
    // A base height of 1080 at scale 1.5 gives 720.
    const float height = baseReferenceHeight / UiScale();
    // Multiplying both axes by one ratio keeps the canvas's aspect.
    if (canvas.referenceResolution.y != height) canvas.referenceResolution *= height / canvas.referenceResolution.y;
}

void S_PlayerSettings::Start() {
    Apply();
}

void S_PlayerSettings::Apply() {
    if (pad) pad->deadZone = DeadZone();
    if (camera) {
        // Negative means not captured yet. Without the saved base, speed 2 at sensitivity 1.5
        // would become 3, then 4.5 on the next Apply.
        if (baseRotateSpeed_ < 0.0f) baseRotateSpeed_ = camera->rotateSpeed;
        camera->rotateSpeed = baseRotateSpeed_ * Sensitivity();
    }
    if (baseReference_.size() != canvases.size()) {
        baseReference_.clear();
        // A null canvas still takes a slot, which keeps the two lists index-aligned.
        for (engine::Canvas* c : canvases) baseReference_.push_back(c ? c->referenceResolution.y : 0.0f);
    }
    for (std::size_t i = 0; i < canvases.size(); ++i)
        if (canvases[i]) ScaleCanvas(*canvases[i], baseReference_[i]);
    ApplyLayout(LeftHanded());
}

// Mirrors each side widget across the screen's vertical middle.
void S_PlayerSettings::ApplyLayout(bool leftHanded) {
    // Mirroring twice restores the original, so it runs on a change alone.
    if (leftHanded == mirrored_) return;
    mirrored_ = leftHanded;
    for (engine::RectTransform* r : sideWidgets) {
        if (!r) continue;
        // Saved before anchorMin is overwritten: anchors 0.1 to 0.3 become 0.7 to 0.9.
        const float minX = r->anchorMin.x;
        r->anchorMin.x = 1.0f - r->anchorMax.x;
        r->anchorMax.x = 1.0f - minX;
        r->pivot.x = 1.0f - r->pivot.x;
        r->anchoredPosition.x = -r->anchoredPosition.x;
    }
}
