/*
 * Builds an upright-in-local-space capsule in world units, with edits announced through
 * ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

ColliderGeometry CapsuleCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ShapeKind::Capsule;
    Vector3 scale;
    PoseOf(g.center, g.rotation, scale, center_);
    // The larger sideways scale wins, because the cross-section has to stay round.
    g.radius = std::fabs(radius_) * std::max(scale.x, scale.z);
    // Height 2 and radius 0.5 at scale 1 leave 0.5.
    g.halfSegment = std::max(0.0f, std::fabs(height_) * scale.y * 0.5f - g.radius);
    return g;
}

}  // namespace engine
