#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // Normally OnDisable and OnDestroy have let go already; this only guards a collider
    // torn down some other way, without touching its (dying) object.
    if (world_) {
        world_->scene().DropCollider(*this);
        world_->contacts().Forget(*this, false);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (world_ && slot_ >= 0) world_->scene().ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return world_ ? world_->scene().AttachedBody(*this) : nullptr;
}

void Collider::ShapeChanged() {
    ++shapeVersion_;
    if (world_ && slot_ >= 0) world_->scene().MarkReshaped(slot_);
}

void Collider::OnEnable() {
    world_ = &engine().GetSubsystem<PhysicsWorld>();
    world_->scene().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->scene().RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (!world_) return;
    world_->scene().DestroyCollider(*this);
    // Gone for good: whoever it was inside hears so now, while it can still be read.
    world_->contacts().Forget(*this, true);
}

void Collider::PoseOf(Vector3& worldCenter, Quaternion& rotation, Vector3& scale,
                      const Vector3& localCenter) const {
    const Transform& t = transform();
    worldCenter = t.TransformPoint(localCenter);
    rotation = t.rotation();
    scale = glm::abs(t.lossyScale());
}

}  // namespace engine
