#pragma once
// Base of every collider component. A collider takes part in physics while it is
// enabled and its object is active in the hierarchy: switching either off takes it
// out at once (queries stop seeing it; trigger pairs it was in end at the next step,
// telling the side that is still active). Moving its transform, by any means, is
// picked up at the next step or the next query after it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct TriangleMesh;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // World bounds of the shape, from the transform as it is now.
    Bounds bounds() const { return Geometry().WorldBounds(); }
    // The body that moves this collider: one on its own object or on the nearest
    // ancestor that carries one (a character controller's object stops the search).
    // Null while the collider is out of physics.
    Rigidbody* attachedRigidbody() const;
    // The point of the collider nearest to `point`.
    Vector3 ClosestPoint(const Vector3& point) const { return Geometry().ClosestPoint(point); }

    // The shape in world space, from the transform as it is now.
    virtual ColliderGeometry Geometry() const = 0;
    virtual const TriangleMesh* mesh() const { return nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call this when a shape parameter changes.
    void ShapeChanged();
    // World rotation and scale of the owning transform, for building geometry.
    void PoseOf(Vector3& worldCenter, Quaternion& rotation, Vector3& scale,
                const Vector3& localCenter) const;

private:
    friend class PhysicsWorld;
    friend class PhysicsScene;
    friend class ContactTracker;
    friend class CharacterController;

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    int parkedSlot_ = -1;  // switched off: where physics keeps its shape for its return
    std::uint32_t serial_ = 0;  // stable identity for contact pairs, set once
    std::uint32_t shapeVersion_ = 1;
    bool isTrigger_ = false;
};

}  // namespace engine
