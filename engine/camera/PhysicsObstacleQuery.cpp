/*
 * Builds an obstacle query that casts up to five parallel rays in one batch and turns the nearest
 * hit into the distance a sphere's centre can travel. The returned function holds the engine by
 * reference, so it must not be called once the engine is gone. It looks up the physics world on
 * each call, so physics may be added later.
 */
#include "engine/camera/PhysicsObstacleQuery.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

CameraRegistry::ObstacleQuery PhysicsObstacleQuery(Engine& engine) {
    return [&engine](const Ray& ray, float radius, float maxDistance, LayerMask mask,
                     float& hitDistance) {
        // No physics in this engine yet: nothing to bump into.
        PhysicsWorld* physics = engine.FindSubsystem<PhysicsWorld>();
        if (!physics) return false;

        std::array<RaycastCommand, 5> rays;
        std::array<RaycastHit, 5> hits;
        int count = 1;
        // The ray runs a radius further because the sphere's front leads its centre: with radius
        // 0.2 and maxDistance 4, a wall at 4.1 is hit and gives 3.9.
        rays[0] = {ray.origin, ray.direction, maxDistance + radius, mask,
                   TriggerInteraction::Ignore};
        if (radius > 0.0f) {
            Vector3 side = Normalized(glm::cross(ray.direction, vec3::up));
            if (side == vec3::zero) side = vec3::right;  // looking straight up or down
            const Vector3 up = glm::cross(side, ray.direction);
            for (const Vector3& offset : {side, -side, up, -up})
                rays[count++] = {ray.origin + offset * radius, ray.direction, maxDistance + radius,
                                 mask, TriggerInteraction::Ignore};
        }
        physics->RaycastBatch(std::span(rays.data(), count), std::span(hits.data(), count));

        bool any = false;
        float nearest = maxDistance;
        for (int i = 0; i < count; ++i) {
            if (!hits[i]) continue;
            // The sphere's front touches where the ray did: its centre stays a radius short.
            nearest = std::min(nearest, std::max(hits[i].distance - radius, 0.0f));
            any = true;
        }
        // On a miss hitDistance is left untouched, so callers must check the result first.
        if (any) hitDistance = nearest;
        return any;
    };
}

}  // namespace engine
