/*
 * Scrolls by shifting the content's anchored position, with drags obeyed only between begin and
 * end.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::MoveContent(Vector2 pixels) {
    if (!content) return;
    float scale = content->scaleFactor();
    // Pixels become canvas units: 30 pixels at scale 1.5 move the content 20.
    Vector2 d = pixels / (scale > 0 ? scale : 1.0f);
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    content->anchoredPosition += d;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (dragging_) MoveContent(e.delta);
}

void ScrollRect::OnScroll(PointerEventData& e) { MoveContent(e.scrollDelta); }

}  // namespace engine
