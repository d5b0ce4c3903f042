#pragma once
// Root of a screen-space interface: its rectangle is the screen, and a reference
// resolution gives the canvas units that layouts are authored in.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Canvas : public Component {
public:
    Vector2 referenceResolution{1920.0f, 1080.0f};
    // 0 matches the reference width, 1 the height, in between blends (logarithmically).
    float matchWidthOrHeight = 0.5f;
    // Higher sort orders are drawn, and hit, on top.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    Vector2 screenSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
