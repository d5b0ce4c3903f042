// Accessors of the results handed to game code: hits, collisions, controller hits.
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// A hit that found nothing has a null collider, so these accessors answer null instead of
// following it.
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
Object* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
// Null also comes back for a real hit when no body moves the collider.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Returns a reference and follows the collider unchecked, so it must be set before this is called.
Object& Collision::gameObject() const {
    return collider->gameObject();
}
Transform& Collision::transform() const {
    return collider->transform();
}
// Null when the other side has no body, so callers must check.
Rigidbody* Collision::rigidbody() const {
    return collider->attachedRigidbody();
}

// As with Collision, the collider must be set.
Object& ControllerColliderHit::gameObject() const {
    return collider->gameObject();
}
Transform& ControllerColliderHit::transform() const {
    return collider->transform();
}
Rigidbody* ControllerColliderHit::rigidbody() const {
    return collider->attachedRigidbody();
}

}  // namespace engine
