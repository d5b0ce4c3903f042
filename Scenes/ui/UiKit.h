#pragma once
// Widgets the interface screens are laid out from, in canvas units of the 1920 x 1080
// reference screen, anchored at the parent's centre unless stretched.
#include <functional>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Button;
class Engine;
class Image;
class Object;
class Text;
class Transform;
}  // namespace engine

class UiKit {
public:
    // A screen canvas drawn (and hit) above lower sorting orders.
    static engine::Object& Canvas(engine::Engine& engine, const std::string& name, int sortingOrder);
    // A rectangle stretched over its parent, with an optional picture (no picture: no hits).
    static engine::Object& Stretch(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                                   const std::string& sprite = {});
    // A picture of `size` at `position` from the parent's centre.
    static engine::Image& Picture(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                                  const std::string& sprite, engine::Vector2 position, engine::Vector2 size);
    static engine::Text& Label(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                               const std::string& text, engine::Vector2 position, engine::Vector2 size);
    // A button with a picture and a caption; a tap runs `onClick`.
    static engine::Button& Button(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                                  const std::string& caption, engine::Vector2 position, engine::Vector2 size,
                                  std::function<void()> onClick);
};
