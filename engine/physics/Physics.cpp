/*
 * Forwards static calls to the PhysicsWorld of the current engine. Each call looks the world up
 * again through World(), so nothing is cached here and a change of engine takes effect at the next
 * call. When there is none, setters do nothing and queries return an empty answer.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

namespace engine {

// Null only when there is no current engine; the other functions test for that before using the
// result.
PhysicsWorld* Physics::World() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetSubsystem<PhysicsWorld>() : nullptr;
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = World();
    return w ? w->gravity() : Vector3(0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* w = World()) w->SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = World();
    // Answers true without an engine, whatever was passed to the setter.
    return w ? w->queriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = World()) w->SetQueriesHitTriggers(hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      LayerMask layerMask, TriggerInteraction triggers) {
    // For callers who need only yes or no: the hit is filled in and thrown away.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask layerMask, TriggerInteraction triggers) {
    PhysicsWorld* w = World();
    if (!w) {
        // Clears what an earlier cast may have left, so a reused hit does not show an old
        // collider.
        hit = RaycastHit{};
        return false;
    }
    return w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::RaycastBatch(std::span<const RaycastCommand> commands,
                           std::span<RaycastHit> results) {
    if (PhysicsWorld* w = World()) {
        w->RaycastBatch(commands, results);
        return;
    }
    // Resets every slot, for the same reason as the single cast.
    for (RaycastHit& r : results) r = RaycastHit{};
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                           LayerMask layerMask, TriggerInteraction triggers) {
    PhysicsWorld* w = World();
    return w ? w->OverlapSphere(center, radius, results, layerMask, triggers) : 0;
}

bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask layerMask,
                          TriggerInteraction triggers) {
    PhysicsWorld* w = World();
    // Without a world the call is skipped and nothing overlaps.
    return w && w->CheckSphere(center, radius, layerMask, triggers);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = World()) w->SyncTransforms();
}

}  // namespace engine
