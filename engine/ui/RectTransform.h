#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle
// by anchors, pivot, size and position (canvas units). The object's Transform
// keeps scale and rotation, so scale tweens work on widgets too.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas;

struct ScreenRect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition{0.0f, 0.0f};

    // Size in canvas units once the anchors are applied.
    Vector2 rectSize() const;
    // The rectangle on the screen, in pixels (origin bottom-left), scale included.
    ScreenRect screenRect() const;
    // A screen point (pixels) in this rectangle's own units, relative to its pivot.
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    // A point in this rectangle's own units back to the screen.
    Vector2 LocalToScreen(Vector2 localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const { return screenRect().Contains(screenPoint); }
    // Places the rectangle's pivot at a screen point (keeps its anchors).
    void SetScreenPosition(Vector2 screenPoint);

    RectTransform* parentRect() const;
    Canvas* canvas() const;
    float scaleFactor() const;
    // The ancestors' scales multiplied, up to the canvas.
    Vector2 ancestorScale() const;

private:
    // A rectangle on the screen with the scales it was laid out at: the ancestors' own, and
    // those times the canvas's factor.
    struct Placement {
        ScreenRect rect;
        Vector2 ancestorScale;
        Vector2 scale;
    };
    Placement Place() const;
    Placement PlaceUnder(const Canvas* c, float canvasScale) const;
};

}  // namespace engine
