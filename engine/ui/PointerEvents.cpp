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
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].type != type || !entries_[i].callback) continue;
        // Held outside the list while it runs: a callback that adds entries may move the list.
        auto callback = std::move(entries_[i].callback);
        entries_[i].callback = nullptr;
        callback(e);
        entries_[i].callback = std::move(callback);
    }
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // A listener may add or clear listeners: run over a copy of the count, and hold each
    // listener outside the list while it runs, so that clearing or growing the list
    // does not free it mid-call.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        auto listener = std::move(listeners_[i]);
        listeners_[i] = nullptr;
        if (listener) listener();
        // Put back unless the listener cleared the list (its place is empty or taken).
        if (i < listeners_.size() && !listeners_[i]) listeners_[i] = std::move(listener);
    }
}

}  // namespace engine
