/*
 * Makes the basic widgets as engine objects with a rectangle and the graphic they need, and
 * returns a reference for the caller to adjust or store. Pictures, labels and buttons share one
 * centred layout, while Stretch follows its parent's size.
 */
#include "Scenes/ui/UiKit.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace {

// Both anchors sit on the parent's centre, so sizeDelta is the full size and does not change with
// the parent.
engine::RectTransform& Centered(engine::Object& o, engine::Vector2 position, engine::Vector2 size) {
    auto* r = o.AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, 0.5f};
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return *r;
}

}  // namespace

engine::Object& UiKit::Canvas(engine::Engine& engine, const std::string& name, int sortingOrder) {
    engine::Object& o = engine.CreateObject(name);
    o.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    o.AddComponent<engine::RectTransform>();
    return o;
}

engine::Object& UiKit::Stretch(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                               const std::string& sprite) {
    engine::Object& o = engine.CreateObject(name, &parent);
    auto* r = o.AddComponent<engine::RectTransform>();
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {1.0f, 1.0f};
    // With the anchors on the parent's corners, sizeDelta is added to the parent's size, so zero
    // means an exact fit.
    r->sizeDelta = {0.0f, 0.0f};
    if (!sprite.empty()) o.AddComponent<engine::Image>()->sprite = sprite;
    return o;
}

engine::Image& UiKit::Picture(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                              const std::string& sprite, engine::Vector2 position, engine::Vector2 size) {
    engine::Object& o = engine.CreateObject(name, &parent);
    Centered(o, position, size);
    auto* image = o.AddComponent<engine::Image>();
    image->sprite = sprite;
    // Pictures let taps through to what lies under them; a caller that wants one to block taps
    // sets this back to true.
    image->raycastTarget = false;
    return *image;
}

engine::Text& UiKit::Label(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                           const std::string& text, engine::Vector2 position, engine::Vector2 size) {
    engine::Object& o = engine.CreateObject(name, &parent);
    Centered(o, position, size);
    auto* label = o.AddComponent<engine::Text>();
    label->text = text;
    return *label;
}

engine::Button& UiKit::Button(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                              const std::string& caption, engine::Vector2 position, engine::Vector2 size,
                              std::function<void()> onClick) {
    engine::Object& o = engine.CreateObject(name, &parent);
    Centered(o, position, size);
    // The image shares the object with the button, and the rating popup fetches it from there to
    // keep its star pictures.
    o.AddComponent<engine::Image>()->sprite = "button";
    auto* button = o.AddComponent<engine::Button>();
    // An empty callback is not added, so such a button has no listener from here.
    if (onClick) button->AddListener(std::move(onClick));
    if (!caption.empty()) Label(engine, name + "Caption", o.transform(), caption, {0.0f, 0.0f}, size);
    return *button;
}
