#pragma once
// Triangles for a mesh collider, in the object's local space: three indices per
// triangle, wound so that (b - a) x (c - a) points out of the solid (up for a floor).
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

}  // namespace engine
