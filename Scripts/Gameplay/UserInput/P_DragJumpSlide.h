#pragma once
// A vertical swipe strip: a drag up jumps, a drag down slides, once per gesture.
#include "engine/ui/PointerEvents.h"

class S_PlayerMoveController;

class P_DragJumpSlide : public engine::PointerEventReceiver {
public:
    P_DragJumpSlide() {
        handledEvents = engine::PointerBit(engine::PointerEventType::Drag) |
                        engine::PointerBit(engine::PointerEventType::EndDrag);
    }

    // Vertical pixels dragged so far in this gesture.
    float y = 0.0f;
    // The gesture has fired its action.
    bool isAction = false;
    S_PlayerMoveController* player = nullptr;

    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};
