/*
 * Creates canvas roots and the rectangles and images stretched beneath them. Picture builds on
 * FullRect, which needs a parent such as the root that Canvas returns.
 */
#include "Scenes/game/SceneUi.h"

#include "Scenes/PlayerTuning.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

engine::Object& SceneUi::Canvas(engine::Engine& engine, std::string name) {
    engine::Object& root = engine.CreateObject(std::move(name));
    root.AddComponent<engine::Canvas>()->referenceResolution = PlayerTuning::referenceResolution;
    root.AddComponent<engine::RectTransform>();
    return root;
}

engine::Object& SceneUi::FullRect(engine::Engine& engine, std::string name, engine::Transform& parent) {
    engine::Object& o = engine.CreateObject(std::move(name), &parent);
    auto* r = o.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no offset or extra size give the parent's own rectangle:
    // under a 200 by 100 parent it is 200 by 100, and it follows when the parent resizes.
    r->anchorMin = engine::Vector2(0.0f);
    r->anchorMax = engine::Vector2(1.0f);
    r->pivot = engine::Vector2(0.5f);
    r->anchoredPosition = engine::Vector2(0.0f);
    r->sizeDelta = engine::Vector2(0.0f);
    return o;
}

engine::Image& SceneUi::Picture(engine::Engine& engine, std::string name, std::string sprite,
                                engine::Transform& parent, bool filled) {
    engine::Object& o = FullRect(engine, std::move(name), parent);
    auto* image = o.AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->filled = filled;
    // The fill method is set for bars; a plain picture keeps the default.
    if (filled) image->fillMethod = engine::ImageFillMethod::Horizontal;
    return *image;
}
