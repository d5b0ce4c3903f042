#pragma once
// Draws a mesh with its object's transform: one of the built-in shapes, or a mesh by
// name (whose box the builder sets in localBounds).
#include <string>

#include "engine/graphics/Renderer.h"

namespace engine {

enum class PrimitiveShape { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveShape shape) { SetShape(shape); }

    std::string mesh;  // a named mesh when shape is None

    PrimitiveShape shape() const { return shape_; }
    // Also sets localBounds to the shape's own box (unit sized, centred on the object).
    void SetShape(PrimitiveShape shape);

    static Bounds ShapeBounds(PrimitiveShape shape);

private:
    PrimitiveShape shape_ = PrimitiveShape::None;
};

}  // namespace engine
