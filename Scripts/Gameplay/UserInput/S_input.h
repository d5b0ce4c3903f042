#pragma once
// A screen area the touch router hands fingers to. Positions come in as screen pixels
// and are read in the area's own rectangle (an overlay interface: no camera involved).
// The area publishes what it makes of the finger through OnUpdateVector, which the
// router installs.
#include <functional>

#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
}

class S_input : public engine::PointerEventReceiver {
public:
    S_input() { handledEvents = 0; }

    std::function<void(engine::Vector2)> OnUpdateVector;
    engine::RectTransform* rect = nullptr;
    // The pad centre, or the previous drag point, in rect's local units.
    engine::Vector2 prePos{0.0f};

    virtual void OnBeginTouch(engine::Vector2 pos) {}
    virtual void OnDrag(engine::Vector2 pos) {}
    virtual void OnStationary(engine::Vector2 pos) {}
    virtual void OnEndTouch() {}
    using engine::PointerEventReceiver::OnDrag;

    bool CheckTouchRect(engine::Vector2 pos) const;

protected:
    engine::Vector2 LocalPoint(engine::Vector2 screenPos) const;
    void Publish(engine::Vector2 value) const {
        if (OnUpdateVector) OnUpdateVector(value);
    }
};
