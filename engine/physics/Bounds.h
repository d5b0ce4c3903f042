/*
 * Stores the box as centre and half-size and works out its corners on demand, so growing it goes
 * through the corners and back.
 */
#pragma once
// An axis-aligned box in world space: what colliders report as their bounds and
// what probes are placed from (centre, half-size).
#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(const Vector3& centre, const Vector3& size) : center(centre), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    // lo must not exceed hi on any axis, or the extents turn negative and Contains rejects every
    // point.
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // A default box is a point at the origin, not empty: adding (4, 0, 0) gives centre 2 and
    // extent 2 on x.
    void Encapsulate(const Vector3& point) {
        SetMinMax(glm::min(min(), point), glm::max(max(), point));
    }
    void Encapsulate(const Bounds& other) {
        SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    bool Contains(const Vector3& point) const {
        const Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
               point.z >= lo.z && point.z <= hi.z;
    }
    bool Intersects(const Bounds& other) const {
        // Centres 3 apart with extents 1 and 2 just touch, which counts as intersecting.
        const Vector3 d = glm::abs(center - other.center), e = extents + other.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    Vector3 ClosestPoint(const Vector3& point) const { return glm::clamp(point, min(), max()); }
};

}  // namespace engine
