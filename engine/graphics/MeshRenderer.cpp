/*
 * Gives each built-in shape its local box and keeps that box in step with the shape chosen.
 */
#include "engine/graphics/MeshRenderer.h"

namespace engine {

Bounds MeshRenderer::ShapeBounds(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Cube:
        case PrimitiveShape::Sphere:
            return Bounds(vec3::zero, vec3::one);
        case PrimitiveShape::Capsule:
        case PrimitiveShape::Cylinder:
            return Bounds(vec3::zero, Vector3(1.0f, 2.0f, 1.0f));
        case PrimitiveShape::Plane:
            return Bounds(vec3::zero, Vector3(10.0f, 0.0f, 10.0f));
        case PrimitiveShape::Quad:
            return Bounds(vec3::zero, Vector3(1.0f, 1.0f, 0.0f));
        case PrimitiveShape::None:
            break;
    }
    return Bounds(vec3::zero, vec3::zero);
}

// Replaces a box set by hand, and None leaves a zero one, so a named mesh's box has to be set
// after this call.
void MeshRenderer::SetShape(PrimitiveShape shape) {
    shape_ = shape;
    localBounds = ShapeBounds(shape);
}

}  // namespace engine
