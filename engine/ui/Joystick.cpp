/*
 * Turns a finger's position over the joystick area into an input vector of length at most 1, and
 * moves the handle to match.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::OnPointerDown(PointerEventData& e) {
    // A press counts as a drag, so input starts at once and the onDrag hook runs before
    // onPointerDown.
    OnDrag(e);
    if (onPointerDown) onPointerDown(e);
}

void Joystick::OnDrag(PointerEventData& e) {
    RectTransform* area = background ? background : gameObject().GetComponent<RectTransform>();
    if (area) {
        ScreenRect r = area->screenRect();
        Vector2 radius = r.size() * 0.5f;
        Vector2 offset = e.position - r.center();
        Vector2 v(radius.x > 0 ? offset.x / radius.x : 0.0f, radius.y > 0 ? offset.y / radius.y : 0.0f);
        float len = glm::length(v);
        // With a radius of 100, an offset of (150, 200) gives (1.5, 2), length 2.5, and is cut to
        // (0.6, 0.8).
        if (len > 1.0f) v /= len;
        input_ = len > deadZone ? v : Vector2(0.0f);
        // The rectangle above is in pixels, but anchoredPosition needs canvas units, hence
        // rectSize.
        if (handle) handle->anchoredPosition = input_ * (area->rectSize() * 0.5f) * handleRange;
    }
    if (onDrag) onDrag(e);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    input_ = Vector2(0.0f);
    if (handle) handle->anchoredPosition = Vector2(0.0f);
    if (onPointerUp) onPointerUp(e);
}

float Joystick::Snap(float value, bool horizontalAxis) const {
    if (value == 0.0f) return 0.0f;
    // Input (0.3, 0.95) lies about 17.5 degrees from up, so x snaps to 0 and y to 1.
    float fromUp = Angle(Vector3(input_, 0.0f), vec3::up);  // 0..180
    if (horizontalAxis) return (fromUp < 22.5f || fromUp > 157.5f) ? 0.0f : (value > 0 ? 1.0f : -1.0f);
    return (fromUp > 67.5f && fromUp < 112.5f) ? 0.0f : (value > 0 ? 1.0f : -1.0f);
}

}  // namespace engine
