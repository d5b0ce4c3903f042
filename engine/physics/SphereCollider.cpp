/*
 * Keeps a sphere's local centre and radius, calls ShapeChanged after either is set, and builds
 * posed geometry on request.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ShapeKind::Sphere;
    Vector3 scale;
    PoseOf(g.center, g.rotation, scale, center_);
    // Radius -0.5 under scale (1, 3, 2) gives 1.5.
    g.radius = std::fabs(radius_) * std::max({scale.x, scale.y, scale.z});
    return g;
}

}  // namespace engine
