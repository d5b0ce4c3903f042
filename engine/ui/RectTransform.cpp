#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

float RectTransform::scaleFactor() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

Vector2 RectTransform::rectSize() const {
    if (Canvas* own = gameObject().GetComponent<Canvas>()) return own->screenSize() / own->scaleFactor();
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) {
        parentSize = p->rectSize();
    } else if (Canvas* c = canvas()) {
        parentSize = c->screenSize() / c->scaleFactor();
    } else {
        parentSize = Vector2(0.0f);
    }
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

// The product of the ancestors' scales up to the canvas: a widget inside a scaled panel
// is drawn scaled, so its hit area must be too.
Vector2 RectTransform::ancestorScale() const {
    Vector2 k(1.0f);
    for (RectTransform* p = parentRect(); p && !p->gameObject().GetComponent<Canvas>(); p = p->parentRect()) {
        const Vector3 s = p->transform().localScale();
        k *= Vector2(s.x, s.y);
    }
    return k;
}

ScreenRect RectTransform::screenRect() const {
    // The canvas's own rectangle is the screen.
    if (Canvas* own = gameObject().GetComponent<Canvas>()) return {Vector2(0.0f), own->screenSize()};
    // Parent rectangle in pixels: the parent widget's, or the whole screen under a canvas.
    ScreenRect parent;
    const Vector2 scale = scaleFactor() * ancestorScale();
    if (RectTransform* p = parentRect()) {
        parent = p->screenRect();
    } else if (Canvas* c = canvas()) {
        parent = {Vector2(0.0f), c->screenSize()};
    }
    Vector2 parentSize = parent.size();
    Vector2 anchorLo = parent.min + anchorMin * parentSize;
    Vector2 anchorHi = parent.min + anchorMax * parentSize;
    Vector2 size = (anchorHi - anchorLo) + sizeDelta * scale;
    Vector3 s = transform().localScale();
    Vector2 scaled = size * Vector2(s.x, s.y);
    // The pivot sits at the anchor reference point plus the anchored position.
    Vector2 anchorRef = anchorLo + (anchorHi - anchorLo) * pivot;
    Vector2 pivotPos = anchorRef + anchoredPosition * scale;
    ScreenRect r;
    r.min = pivotPos - scaled * pivot;
    r.max = r.min + scaled;
    if (r.max.x < r.min.x) std::swap(r.min.x, r.max.x);
    if (r.max.y < r.min.y) std::swap(r.min.y, r.max.y);
    return r;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    ScreenRect r = screenRect();
    Vector2 pivotPos = r.min + r.size() * pivot;
    Vector3 s = transform().localScale();
    const Vector2 scale = scaleFactor() * ancestorScale();
    Vector2 k(s.x * scale.x, s.y * scale.y);
    if (k.x == 0 || k.y == 0) return Vector2(0.0f);
    return (screenPoint - pivotPos) / k;
}

Vector2 RectTransform::LocalToScreen(Vector2 localPoint) const {
    ScreenRect r = screenRect();
    Vector2 pivotPos = r.min + r.size() * pivot;
    Vector3 s = transform().localScale();
    const Vector2 scale = scaleFactor() * ancestorScale();
    return pivotPos + localPoint * Vector2(s.x * scale.x, s.y * scale.y);
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    ScreenRect r = screenRect();
    Vector2 pivotPos = r.min + r.size() * pivot;
    anchoredPosition += (screenPoint - pivotPos) / (scaleFactor() * ancestorScale());
}

}  // namespace engine
