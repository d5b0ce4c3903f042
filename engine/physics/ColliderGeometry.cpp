/*
 * Answers bounds, ray, closest-point and sphere-overlap questions for a single world-space shape
 * by switching on its kind. A capsule is treated as a sphere swept along a segment, so its tests
 * rest on the nearest point of that segment and on the sphere test run at both ends.
 * OverlapsSphere is built on ClosestPoint, which makes the two agree on what counts as inside.
 * Raycast writes its outputs only just before returning true. For meshes the ray and overlap tests
 * answer false, so callers must send those to the triangles themselves.
 */
#include "engine/physics/ColliderGeometry.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Ray against a sphere, from outside. False when the origin is inside or there is no hit.
bool RaySphere(const Vector3& origin, const Vector3& dir, float maxDistance, const Vector3& c,
               float r, float& t) {
    // Solves |m + t * dir| = r with the squared term taken as 1, which holds only for a unit dir.
    // From (0,0,-5) along +Z at a unit sphere on the origin: cc = 24, b = -5, disc = 1, so t = 5 -
    // 1 = 4.
    const Vector3 m = origin - c;
    const float cc = glm::dot(m, m) - r * r;
    if (cc < 0.0f) return false;
    const float b = glm::dot(m, dir);
    if (b > 0.0f) return false;  // outside and pointing away
    const float disc = b * b - cc;
    // A negative discriminant means the line passes beside the sphere.
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    // Rounding can push a start on the surface slightly below zero; it still counts as a hit at 0.
    if (t < 0.0f) t = 0.0f;
    return t <= maxDistance;
}

// The comparison is strict, so an origin exactly on the surface is not inside and can still hit at
// distance 0.
bool InsideCapsule(const Vector3& p, const Vector3& a, const Vector3& b, float r) {
    const Vector3 q = ClosestPointOnSegment(a, b, p);
    return SqrMagnitude(p - q) < r * r;
}

}  // namespace

Vector3 ClosestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& point) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of almost no length would divide by nearly zero below; either end will do as the
    // answer.
    if (len2 <= 1e-12f) return a;
    // Clamping keeps the answer between the ends: for a = (0,0,0), b = (0,4,0) and point (1,6,0),
    // 24 / 16 = 1.5 becomes 1, which gives b.
    const float t = std::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Region tests on the triangle's Voronoi regions (vertices, edges, face).
Vector3 ClosestPointOnTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                               const Vector3& p) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // p lies behind a along both edges, so no other part of the triangle is nearer. The tests at b
    // and c follow the same pattern.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // Outside edge ab and between its ends. With a = (0,0,0), b = (4,0,0), c = (0,4,0) and p =
    // (1,-2,0): d1 = 4, d3 = -12, vc = -128, so the fraction is 4 / 16 and the answer (1,0,0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only the face is left: va, vb and vc, divided by their sum, are the weights of a, b and c at
    // the projection of p.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

bool ColliderGeometry::IsFinite() const {
    return Finite(center) && Finite(halfExtents) && std::isfinite(radius) &&
           std::isfinite(halfSegment) && std::isfinite(rotation.w) && std::isfinite(rotation.x) &&
           std::isfinite(rotation.y) && std::isfinite(rotation.z);
}

Bounds ColliderGeometry::WorldBounds() const {
    switch (kind) {
        case ShapeKind::Box: {
            // The columns of the matrix are the box's axes in world space. Summing their absolute
            // values times the half extents gives the tightest axis-aligned fit: half extents
            // (2,1,1) turned 90 degrees about Z become (1,2,1).
            const glm::mat3 r = glm::mat3_cast(rotation);
            Vector3 e{0.0f};
            for (int i = 0; i < 3; ++i) e += glm::abs(r[i]) * halfExtents[i];
            Bounds b;
            b.center = center;
            b.extents = e;
            return b;
        }
        case ShapeKind::Sphere: {
            Bounds b;
            b.center = center;
            b.extents = Vector3(radius);
            return b;
        }
        case ShapeKind::Capsule: {
            const Vector3 a = SegmentA(), c = SegmentB();
            Bounds b;
            b.SetMinMax(glm::min(a, c) - Vector3(radius), glm::max(a, c) + Vector3(radius));
            return b;
        }
        case ShapeKind::Mesh:
            return meshBounds;
    }
    return {};
}

bool ColliderGeometry::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance,
                               float& distance, Vector3& normal) const {
    switch (kind) {
        case ShapeKind::Sphere: {
            float t;
            if (!RaySphere(origin, dir, maxDistance, center, radius, t)) return false;
            distance = t;
            normal = Normalized(origin + dir * t - center);
            return true;
        }
        case ShapeKind::Box: {
            // Slabs in the box's own frame.
            const Quaternion inv = glm::inverse(rotation);
            // Rotation keeps lengths, so distances found in the box's frame are also world
            // distances.
            const Vector3 o = inv * (origin - center), d = inv * dir;
            float tEnter = -std::numeric_limits<float>::infinity();
            float tExit = std::numeric_limits<float>::infinity();
            int enterAxis = -1;
            float enterSign = 0.0f;
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const float h = halfExtents[i];
                if (o[i] < -h || o[i] > h) inside = false;
                // Parallel to this pair of faces: dividing would blow up, and the ray can hit only
                // if it already runs between them.
                if (std::fabs(d[i]) < 1e-12f) {
                    if (o[i] < -h || o[i] > h) return false;
                    continue;
                }
                float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
                float sign = -1.0f;  // entering through the -h face
                if (t1 > t2) {
                    std::swap(t1, t2);
                    sign = 1.0f;
                }
                // The latest entry over the three axes is where the ray meets the box, and its
                // axis gives the normal. With half extents 1, o = (-3,0,0) and d = (1,0,0), t1 = 2
                // and t2 = 4, so it enters at 2 through the -X face. On a tie the lower axis wins.
                if (t1 > tEnter) {
                    tEnter = t1;
                    enterAxis = i;
                    enterSign = sign;
                }
                tExit = std::min(tExit, t2);
                // The ray leaves one slab before it enters another, so it misses the box.
                if (tEnter > tExit) return false;
            }
            // Strictly inside: no hit. On the surface and going in: a hit at distance 0.
            if (inside && tEnter < 0.0f) return false;
            // Rejects a box wholly behind the origin or beyond the ray's reach.
            if (enterAxis < 0 || tExit < 0.0f || tEnter > maxDistance) return false;
            distance = std::max(tEnter, 0.0f);
            Vector3 n{0.0f};
            n[enterAxis] = enterSign;
            normal = rotation * n;
            return true;
        }
        case ShapeKind::Capsule: {
            const Vector3 a = SegmentA(), b = SegmentB();
            if (InsideCapsule(origin, a, b, radius)) return false;
            float best = std::numeric_limits<float>::infinity();
            Vector3 bestNormal{0.0f};
            // The cylinder between the end spheres.
            const Vector3 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            // With no length to speak of, the capsule is a sphere and the end tests are enough.
            if (len2 > 1e-12f) {
                const Vector3 axis = ab / std::sqrt(len2);
                const Vector3 m = origin - a;
                // Dropping the parts along the axis turns the cylinder into a circle test. With
                // radius 1, mPerp = (-5,0,0) and dPerp = (1,0,0): qa = 1, qb = -10, qc = 24, disc
                // = 4, so t = (10 - 2) / 2 = 4.
                const Vector3 dPerp = dir - axis * glm::dot(dir, axis);
                const Vector3 mPerp = m - axis * glm::dot(m, axis);
                const float qa = glm::dot(dPerp, dPerp);
                const float qb = 2.0f * glm::dot(dPerp, mPerp);
                const float qc = glm::dot(mPerp, mPerp) - radius * radius;
                // A ray along the axis never crosses the side wall; it can only meet the end
                // spheres.
                if (qa > 1e-12f) {
                    const float disc = qb * qb - 4.0f * qa * qc;
                    if (disc >= 0.0f) {
                        const float t = (-qb - std::sqrt(disc)) / (2.0f * qa);
                        if (t >= 0.0f && t <= maxDistance) {
                            const Vector3 p = origin + dir * t;
                            const float s = glm::dot(p - a, axis);
                            // The quadratic describes an endless cylinder, so hits past either end
                            // are dropped here and left to the spheres. Comparing squares avoids a
                            // root.
                            if (s >= 0.0f && s * s <= len2) {
                                best = t;
                                bestNormal = Normalized(p - (a + axis * s));
                            }
                        }
                    }
                }
            }
            // The parts of the end spheres buried in the capsule cannot win, because the ray
            // reaches the outer surface first and the smallest t is kept.
            for (const Vector3& c : {a, b}) {
                float t;
                if (RaySphere(origin, dir, maxDistance, c, radius, t) && t < best) {
                    best = t;
                    bestNormal = Normalized(origin + dir * t - c);
                }
            }
            if (!(best <= maxDistance)) return false;
            distance = best;
            normal = bestNormal;
            return true;
        }
        case ShapeKind::Mesh:
            return false;  // meshes are cast through their triangle tree
    }
    return false;
}

Vector3 ColliderGeometry::ClosestPoint(const Vector3& point) const {
    switch (kind) {
        case ShapeKind::Box: {
            const Quaternion inv = glm::inverse(rotation);
            // Clamping works per axis only in the box's own frame; a point already within the
            // limits comes through unchanged.
            const Vector3 local = glm::clamp(inv * (point - center), -halfExtents, halfExtents);
            return center + rotation * local;
        }
        case ShapeKind::Sphere: {
            const Vector3 d = point - center;
            const float len = Magnitude(d);
            // The early return for inside points also keeps a point at the centre from dividing by
            // zero.
            return len <= radius ? point : center + d * (radius / len);
        }
        case ShapeKind::Capsule: {
            const Vector3 q = ClosestPointOnSegment(SegmentA(), SegmentB(), point);
            const Vector3 d = point - q;
            const float len = Magnitude(d);
            return len <= radius ? point : q + d * (radius / len);
        }
        case ShapeKind::Mesh:
            return meshBounds.ClosestPoint(point);
    }
    return point;
}

bool ColliderGeometry::OverlapsSphere(const Vector3& c, float r) const {
    switch (kind) {
        case ShapeKind::Box:
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            // Inside points are their own closest point, so this covers containment too.
            const Vector3 q = ClosestPoint(c);
            // Just touching counts as overlap.
            return SqrMagnitude(q - c) <= r * r;
        }
        case ShapeKind::Mesh:
            return false;  // answered against the triangles
    }
    return false;
}

}  // namespace engine
