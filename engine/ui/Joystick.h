#pragma once
// An on-screen joystick: press on its area, drag the handle; the input vector is
// the handle's offset over the handle range, with a dead zone, and each axis can
// snap to -1, 0 or 1.
#include <functional>

#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class Joystick : public PointerEventReceiver {
public:
    Joystick() {
        handledEvents = PointerBit(PointerEventType::Down) | PointerBit(PointerEventType::Up) |
                        PointerBit(PointerEventType::Drag);
    }

    RectTransform* background = nullptr;  // the ring; its radius is the full range
    RectTransform* handle = nullptr;
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    bool snapX = false;
    bool snapY = false;

    // Extra hooks run after the joystick's own handling (a wrapper adds its own).
    std::function<void(PointerEventData&)> onPointerDown, onPointerUp, onDrag;

    Vector2 direction() const { return input_; }
    float Horizontal() const { return snapX ? Snap(input_.x, true) : input_.x; }
    float Vertical() const { return snapY ? Snap(input_.y, false) : input_.y; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    // A snapped axis is 0 within 22.5 degrees of the other axis, else its sign.
    float Snap(float value, bool horizontalAxis) const;
    Vector2 input_{0.0f};
};

}  // namespace engine
