/*
 * Turns the local box into world geometry, and passes every edit through ShapeChanged so the
 * physics scene learns of it.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ShapeKind::Box;
    Vector3 scale;
    PoseOf(g.center, g.rotation, scale, center_);
    // A negative size gives the same box as a positive one.
    g.halfExtents = glm::abs(size_) * scale * 0.5f;
    return g;
}

}  // namespace engine
