#pragma once
// A button that shrinks while pressed and plays the kit's click when pressed.
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

class S_ButtonScale : public engine::Button {
public:
    S_ButtonScale();

    // Share of the remaining difference closed each frame, 0 to 1.
    float zoomSpeed = 0.5f;
    float zoomInScale = 0.9f;
    bool isPressed = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vector3 normalScale{1.0f};
};
