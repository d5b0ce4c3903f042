#include "engine/ui/PointerEvents.h"

namespace engine {

bool PointerEventReceiver::Handles(PointerEventType type) const { return (handledEvents & PointerBit(type)) != 0; }

void PointerEventReceiver::Dispatch(PointerEventType type, PointerEventData& e) {
    switch (type) {
        case PointerEventType::Down: OnPointerDown(e); break;
        case PointerEventType::Up: OnPointerUp(e); break;
        case PointerEventType::Click: OnPointerClick(e); break;
        case PointerEventType::BeginDrag: OnBeginDrag(e); break;
        case PointerEventType::Drag: OnDrag(e); break;
        case PointerEventType::EndDrag: OnEndDrag(e); break;
        case PointerEventType::InitializePotentialDrag: OnInitializePotentialDrag(e); break;
        case PointerEventType::Scroll: OnScroll(e); break;
    }
}

void EventTrigger::Add(PointerEventType type, std::function<void(PointerEventData&)> callback) {
    entries_.push_back({type, std::move(callback)});
    handledEvents |= PointerBit(type);
}

bool EventTrigger::Handles(PointerEventType type) const { return (handledEvents & PointerBit(type)) != 0; }

void EventTrigger::Fire(PointerEventType type, PointerEventData& e) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].type == type && entries_[i].callback) entries_[i].callback(e);
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // A listener may add or clear listeners: run over a copy of the count.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) listeners_[i]();
}

}  // namespace engine
