#pragma once
// A collider's shape in world space (world scale applied), with the exact tests the
// queries use for boxes, spheres and capsules. Triangle meshes carry only their
// bounds here; their tests go through the mesh's own tree.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule, Mesh };

struct ColliderGeometry {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0.0f};                      // world centre of the shape
    Quaternion rotation = IdentityRotation();  // world orientation
    Vector3 halfExtents{0.5f};                 // box
    float radius = 0.5f;                       // sphere, capsule
    float halfSegment = 0.0f;                  // capsule: centre to either end sphere's centre
    Vector3 meshScale{1.0f};                   // mesh: world scale of the vertices
    Bounds meshBounds;                         // mesh: world bounds

    // The capsule's end sphere centres (along its local Y).
    Vector3 SegmentA() const { return center - rotation * Vector3(0.0f, halfSegment, 0.0f); }
    Vector3 SegmentB() const { return center + rotation * Vector3(0.0f, halfSegment, 0.0f); }

    Bounds WorldBounds() const;
    // Closest hit of the ray origin + t * direction (unit), 0 <= t <= maxDistance, against
    // the surface. A ray that starts inside the shape does not hit it.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 float& distance, Vector3& normal) const;
    // The point of the shape nearest to `point` (the point itself when inside).
    // Meshes answer with their bounds.
    Vector3 ClosestPoint(const Vector3& point) const;
    bool OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const;
    bool IsFinite() const;
};

// Distance helpers shared by the shape tests.
Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& point);
Vector3 ClosestPointOnTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                               const Vector3& point);

}  // namespace engine
