/*
 * Keeps a canvas registered for hit testing while it is enabled, and derives its pixels-per-unit
 * scale from the live screen size.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Vector2 Canvas::screenSize() const { return Vector2(Screen::width(), Screen::height()); }

float Canvas::scaleFactor() const {
    Vector2 screen = screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms makes halving and doubling cancel out: width ratio 0.5 and height ratio
    // 2 at match 0.5 give 1, not 1.25.
    return std::exp2(LerpUnclamped(logW, logH, Clamp01(matchWidthOrHeight)));
}

void Canvas::OnEnable() { engine().GetSubsystem<EventSystem>().AddCanvas(this); }
void Canvas::OnDisable() { engine().GetSubsystem<EventSystem>().RemoveCanvas(this); }

}  // namespace engine
