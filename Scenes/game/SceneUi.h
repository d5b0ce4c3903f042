#pragma once
// Small interface pieces the boot and game scenes lay out: a screen canvas, and
// rectangles and images under it, all in canvas units of the reference screen.
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Engine;
class Image;
class Object;
class RectTransform;
class Transform;
}  // namespace engine

class SceneUi {
public:
    // A screen-space canvas root object.
    static engine::Object& Canvas(engine::Engine& engine, std::string name);
    // A child rectangle stretched over its parent.
    static engine::Object& FullRect(engine::Engine& engine, std::string name, engine::Transform& parent);
    // A full-screen picture; a filled bar when `filled` (its fill amount is the progress).
    static engine::Image& Picture(engine::Engine& engine, std::string name, std::string sprite,
                                  engine::Transform& parent, bool filled = false);
};
