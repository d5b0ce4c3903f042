#pragma once
// An axis-aligned box in world (or local) space: centre and half-size.
#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    Bounds(const Vector3& centre, const Vector3& size) : center(centre), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Grows the box to take in the point.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    bool Intersects(const Bounds& b) const {
        Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
               hi.z >= blo.z;
    }
    // The box around this one after `m` (rotation, scale and translation).
    Bounds Transformed(const Matrix4& m) const {
        Vector3 c = Vector3(m * Vector4(center, 1.0f));
        Vector3 e{0.0f};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) e[row] += std::abs(m[col][row]) * extents[col];
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }
};

}  // namespace engine
