/*
 * Plays the click on press and, after each frame's updates, eases the scale towards the pressed or
 * the resting size.
 */
#include "API/Sound/Script/S_ButtonScale.h"

#include <algorithm>

#include "API/Sound/Script/S_AudioManager.h"
#include "engine/core/Object.h"

S_ButtonScale::S_ButtonScale() {
    handledEvents |= engine::PointerBit(engine::PointerEventType::Down) |
                     engine::PointerBit(engine::PointerEventType::Up);
}

void S_ButtonScale::Awake() {
    // The resting scale is taken once, here; a scale set later is eased back to it.
    normalScale = transform().localScale();
}

void S_ButtonScale::OnPointerDown(engine::PointerEventData&) {
    if (!interactable) return;
    if (S_AudioManager* audio = S_AudioManager::Instance()) audio->PlayButtonClickSFX();
    isPressed = true;
}

void S_ButtonScale::OnPointerUp(engine::PointerEventData&) {
    isPressed = false;
}

void S_ButtonScale::LateUpdate() {
    const engine::Vector3 target = isPressed ? normalScale * zoomInScale : normalScale;
    const engine::Vector3 current = transform().localScale();
    if (current == target) return;
    // With the defaults and a resting scale of 1, a press gives 0.95, then 0.925, nearing 0.9.
    transform().SetLocalScale(current + (target - current) * std::clamp(zoomSpeed, 0.0f, 1.0f));
}
