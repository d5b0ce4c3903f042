#pragma once
// The floating movement pad on the left of the screen: it appears where the thumb lands
// and publishes a unit direction (or zero), free or snapped to four ways. Fingers reach it
// through the touch router, or, when its own element takes the pointer, through pointer
// events.
#include "Scripts/Gameplay/UserInput/S_input.h"

enum class TouchPadType { Normal = 0, DPad = 1 };

class S_TouchPad : public S_input {
public:
    S_TouchPad() {
        handledEvents = engine::PointerBit(engine::PointerEventType::Down) |
                        engine::PointerBit(engine::PointerEventType::Up) |
                        engine::PointerBit(engine::PointerEventType::Drag);
    }

    TouchPadType type = TouchPadType::Normal;
    engine::RectTransform* pad = nullptr;
    engine::RectTransform* dPad = nullptr;
    engine::RectTransform* thumb = nullptr;
    float zeroRadius = 0.0f;
    // Half the width of pad once started.
    float maxRadius = 0.0f;

    // Router path.
    void OnBeginTouch(engine::Vector2 pos) override;
    void OnDrag(engine::Vector2 pos) override;
    void OnStationary(engine::Vector2 pos) override;
    void OnEndTouch() override;

    // Pointer-event path.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // Angle in degrees from delta to the pad's own right, signed like the cross product.
    float SignedAngleToRight(engine::Vector2 delta) const;

protected:
    void Start() override;

private:
    void Steer(engine::Vector2 pos);
    void PlaceAndPublish(engine::Vector2 knob, engine::Vector2 v);
    void Place(engine::RectTransform* r, engine::Vector2 local) const;
    static void Show(engine::RectTransform* r, bool show);
};
