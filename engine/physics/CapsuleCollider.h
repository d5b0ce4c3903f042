#pragma once
// A capsule along the object's local Y axis. `height` is the whole length, end caps
// included; a height below twice the radius makes it a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);

    ColliderGeometry Geometry() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
