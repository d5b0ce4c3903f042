#pragma once
// Visible interface elements. A graphic with raycastTarget takes part in hit
// testing: a finger over it is "over the interface" and does not reach the world.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
};

enum class ImageFillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // sprite name, drawn by the renderer
    float fillAmount = 1.0f;
    bool filled = false;
    ImageFillMethod fillMethod = ImageFillMethod::Radial360;

    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's own size (from the sprite registry).
    void SetNativeSize();
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

// Known sprite sizes in canvas units; unknown sprites are 100 x 100.
class SpriteSizes {
public:
    static void Set(const std::string& sprite, Vector2 size);
    static Vector2 Get(const std::string& sprite);
};

}  // namespace engine
