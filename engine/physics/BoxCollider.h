/*
 * A box placed in the object's local space, whose size and centre change only through setters that
 * announce the new shape.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);

    ColliderGeometry Geometry() const override;

private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

}  // namespace engine
