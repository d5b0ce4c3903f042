#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

    // World scale: the radius grows with the largest scale axis.
    ColliderGeometry Geometry() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
