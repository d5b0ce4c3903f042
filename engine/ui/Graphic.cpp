/*
 * Gives graphics access to their rectangle and sizes images from a sprite-size table shared by the
 * whole program.
 */
#include "engine/ui/Graphic.h"

#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Built on first use, so sizes can be registered even during static initialisation.
std::unordered_map<std::string, Vector2>& Sizes() {
    static std::unordered_map<std::string, Vector2> sizes;
    return sizes;
}
}  // namespace

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Image::SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

void Image::SetNativeSize() {
    if (RectTransform* r = rectTransform()) r->sizeDelta = SpriteSizes::Get(sprite);
}

void SpriteSizes::Set(const std::string& sprite, Vector2 size) { Sizes()[sprite] = size; }

Vector2 SpriteSizes::Get(const std::string& sprite) {
    auto it = Sizes().find(sprite);
    // Looking up with find keeps unknown names out of the table.
    return it == Sizes().end() ? Vector2(100.0f, 100.0f) : it->second;
}

}  // namespace engine
