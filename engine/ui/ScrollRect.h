#pragma once
// A scroll view: dragging moves its content rectangle along the allowed axes.
// Enough for nested scroll views that hand drags on to each other.
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class ScrollRect : public PointerEventReceiver {
public:
    RectTransform* content = nullptr;
    bool horizontal = true;
    bool vertical = true;

    void OnInitializePotentialDrag(PointerEventData& e) override { dragging_ = false; }
    void OnBeginDrag(PointerEventData& e) override { dragging_ = true; }
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override { dragging_ = false; }
    void OnScroll(PointerEventData& e) override;
    bool dragging() const { return dragging_; }

private:
    void MoveContent(Vector2 pixels);
    bool dragging_ = false;
};

}  // namespace engine
