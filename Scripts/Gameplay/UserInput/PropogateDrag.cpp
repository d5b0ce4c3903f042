/*
 * Registers handlers on the object's event trigger and passes drag and wheel events on to the
 * scroll views. BeginDrag sets isDragHorizontal, and ToDirection reads it for the begin, drag and
 * end events of the gesture. InitializePotentialDrag and Scroll go through CurrentScrollView
 * instead, which yields a single view and leaves out the snap scroller.
 */
#include "Scripts/Gameplay/UserInput/PropogateDrag.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

using engine::PointerEventData;
using engine::PointerEventType;

void PropogateDrag::Start() {
    auto* trigger = GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = gameObject().AddComponent<engine::EventTrigger>();
    trigger->Add(PointerEventType::BeginDrag, [this](PointerEventData& e) { BeginDrag(e); });
    trigger->Add(PointerEventType::Drag, [this](PointerEventData& e) { Drag(e); });
    trigger->Add(PointerEventType::EndDrag, [this](PointerEventData& e) { EndDrag(e); });
    trigger->Add(PointerEventType::InitializePotentialDrag,
                 [this](PointerEventData& e) { InitializePotentialDrag(e); });
    trigger->Add(PointerEventType::Scroll, [this](PointerEventData& e) { Scroll(e); });
    // Taps on the element are taken here and go nowhere.
    trigger->Add(PointerEventType::Click, [](PointerEventData&) {});
}

void PropogateDrag::SetVerticalScroll(engine::ScrollRect* horizontalScroll) {
    // The view passed in becomes the vertical target, whatever the parameter's name; swapped
    // during a vertical drag, it receives the rest of that gesture.
    verticalScrollView = horizontalScroll;
}

void PropogateDrag::ToDirection(PointerEventType type, PointerEventData& e) {
    if (isDragHorizontal) {
        // Both horizontal receivers get the same event object, the snap scroller first.
        if (scrollSnapRect) scrollSnapRect->Dispatch(type, e);
        if (horizontalScrollView) horizontalScrollView->Dispatch(type, e);
    } else if (verticalScrollView) {
        verticalScrollView->Dispatch(type, e);
    }
}

void PropogateDrag::BeginDrag(PointerEventData& e) {
    // The comparison is strict, so a tie goes to the vertical view: (8, -3) is horizontal, (5, 5)
    // is vertical.
    isDragHorizontal = std::fabs(e.delta.x) > std::fabs(e.delta.y);
    ToDirection(PointerEventType::BeginDrag, e);
}

void PropogateDrag::Drag(PointerEventData& e) {
    ToDirection(PointerEventType::Drag, e);
}
void PropogateDrag::EndDrag(PointerEventData& e) {
    ToDirection(PointerEventType::EndDrag, e);
}

engine::PointerEventReceiver* PropogateDrag::CurrentScrollView() const {
    return isDragHorizontal ? horizontalScrollView : verticalScrollView;
}

void PropogateDrag::InitializePotentialDrag(PointerEventData& e) {
    if (auto* view = CurrentScrollView())
        view->Dispatch(PointerEventType::InitializePotentialDrag, e);
}

void PropogateDrag::Scroll(PointerEventData& e) {
    if (auto* view = CurrentScrollView()) view->Dispatch(PointerEventType::Scroll, e);
}
