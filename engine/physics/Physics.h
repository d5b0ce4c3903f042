/*
 * Declares a stateless set of static functions, so game code can ask about physics without holding
 * a world. Including PhysicsWorld.h also brings in the hit, command and layer types the signatures
 * use.
 */
#pragma once
// The current engine's physics, the way game code calls it: ray casts, batched ray
// casts, sphere overlaps, gravity. Without a current engine every query misses.
#include <span>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    // Shares the world's own value, so the default reach means the same through either class.
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // By default a cast covers all layers and leaves triggers to the global setting.
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                        TriggerInteraction triggers = TriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                        TriggerInteraction triggers = TriggerInteraction::UseGlobal);
    static void RaycastBatch(std::span<const RaycastCommand> commands,
                             std::span<RaycastHit> results);
    // The caller owns the results buffer; the return value is an int, 0 without an engine.
    static int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                             LayerMask layerMask = kAllLayers,
                             TriggerInteraction triggers = TriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, LayerMask layerMask = kAllLayers,
                            TriggerInteraction triggers = TriggerInteraction::UseGlobal);
    static void SyncTransforms();

private:
    // Returns a pointer so that having no engine can be expressed as null.
    static PhysicsWorld* World();
};

}  // namespace engine
