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

ScreenRect RectTransform::screenRect() const { return Place().rect; }

RectTransform::Placement RectTransform::Place() const {
    // The canvas's own rectangle is the screen.
    if (Canvas* own = gameObject().GetComponent<Canvas>()) {
        const Vector2 k = ancestorScale();
        return {{Vector2(0.0f), own->screenSize()}, k, own->scaleFactor() * k};
    }
    // Every rectangle up to the canvas shares its scale factor: found once, not per level.
    const Canvas* c = canvas();
    return PlaceUnder(c, c ? c->scaleFactor() : 1.0f);
}

RectTransform::Placement RectTransform::PlaceUnder(const Canvas* c, float canvasScale) const {
    // Parent rectangle in pixels: the parent widget's, or the whole screen under a canvas;
    // the ancestors' scales gather on the way down, in the same walk.
    Placement parent{{}, Vector2(1.0f), Vector2(1.0f)};
    if (RectTransform* p = parentRect()) {
        if (Canvas* own = p->gameObject().GetComponent<Canvas>()) {
            parent.rect = {Vector2(0.0f), own->screenSize()};
        } else {
            parent = p->PlaceUnder(c, canvasScale);
            const Vector3 ps = p->transform().localScale();
            parent.ancestorScale *= Vector2(ps.x, ps.y);
        }
    } else if (c) {
        parent.rect = {Vector2(0.0f), c->screenSize()};
    }
    const Vector2 scale = canvasScale * parent.ancestorScale;
    Vector2 parentSize = parent.rect.size();
    Vector2 anchorLo = parent.rect.min + anchorMin * parentSize;
    Vector2 anchorHi = parent.rect.min + anchorMax * parentSize;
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
    return {r, parent.ancestorScale, scale};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    const Placement at = Place();
    Vector2 pivotPos = at.rect.min + at.rect.size() * pivot;
    Vector3 s = transform().localScale();
    Vector2 k(s.x * at.scale.x, s.y * at.scale.y);
    if (k.x == 0 || k.y == 0) return Vector2(0.0f);
    return (screenPoint - pivotPos) / k;
}

Vector2 RectTransform::LocalToScreen(Vector2 localPoint) const {
    const Placement at = Place();
    Vector2 pivotPos = at.rect.min + at.rect.size() * pivot;
    Vector3 s = transform().localScale();
    return pivotPos + localPoint * Vector2(s.x * at.scale.x, s.y * at.scale.y);
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    const Placement at = Place();
    Vector2 pivotPos = at.rect.min + at.rect.size() * pivot;
    anchoredPosition += (screenPoint - pivotPos) / at.scale;
}

}  // namespace engine
