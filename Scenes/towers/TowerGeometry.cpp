/*
 * Answers where points, bodies and segments lie relative to a tower's boxes and platform paths.
 * Tests on yawed boxes mostly bring the point into the box's own frame with Local and then compare
 * along its axes; Overlap instead compares world-axis bounds. The searches scan the tower's lists
 * in order, and the pointers they return lead into those lists, so they last only as long as the
 * tower's data stays put.
 */
#include "Scenes/towers/TowerGeometry.h"

#include "Scenes/towers/TowerReach.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace {

// p in the box's own frame (its centre at the origin, its yaw undone).
Vector3 Local(const TowerBox& box, const Vector3& p) {
    const Vector3 d = p - box.center;
    if (box.yaw == 0.0f) return d;
    const float r = glm::radians(box.yaw);
    const float c = std::cos(r), s = std::sin(r);
    // Yaw turns about the vertical axis, so y only shifts. At yaw 90 a point 1 along world x from
    // the centre becomes local z = 1.
    return Vector3(d.x * c - d.z * s, d.y, d.x * s + d.z * c);
}

// A yawed box's world-axis bounds, as a box.
TowerBox Bounds(const TowerBox& box) {
    if (box.yaw == 0.0f) return box;
    const float r = glm::radians(box.yaw);
    const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    TowerBox b = box;
    b.yaw = 0.0f;
    // Each side adds its share to both axes, hence the absolute sine and cosine. A 4 by 2
    // footprint at 90 degrees becomes 2 by 4; at 45 degrees both sides are about 4.24.
    b.size.x = box.size.x * c + box.size.z * s;
    b.size.z = box.size.x * s + box.size.z * c;
    return b;
}

// SupportUnder and BodyBlockedBy ignore every other kind.
bool SolidKind(const TowerPiece& p) {
    return p.kind == TowerPieceKind::Block || p.kind == TowerPieceKind::ClimbWall ||
           p.kind == TowerPieceKind::SlideBar;
}

}  // namespace

// Treats the body as an upright line without width, and the box as unturned. Comparisons are
// strict: feet at exactly the box's top are standing on it, not held by it.
bool TowerGeometry::HoldsBody(const Vector3& center, const Vector3& size, const Vector3& feet) {
    const Vector3 d = glm::abs(feet - center);
    const Vector3 half = size * 0.5f;
    return d.x < half.x && d.z < half.z && feet.y < center.y + half.y &&
           feet.y + TowerReach::bodyHeight > center.y - half.y;
}

// Edges count as inside, and height is ignored. grow is added on each side, so the footprint
// widens by twice its value.
bool TowerGeometry::ContainsXZ(const TowerBox& box, const Vector3& p, float grow) {
    const Vector3 l = Local(box, p);
    return std::fabs(l.x) <= box.size.x * 0.5f + grow && std::fabs(l.z) <= box.size.z * 0.5f + grow;
}

bool TowerGeometry::Contains(const TowerBox& box, const Vector3& p, float grow) {
    const Vector3 l = Local(box, p);
    // Passes the world point p, not l, because ContainsXZ converts it itself.
    return ContainsXZ(box, p, grow) && std::fabs(l.y) <= box.size.y * 0.5f + grow;
}

// For yawed boxes this can report an overlap where only the bounds meet. Touching is not
// overlapping: two boxes 2 wide with centres 2 apart are separate on that axis.
bool TowerGeometry::Overlap(const TowerBox& a, const TowerBox& b) {
    const TowerBox x = Bounds(a), y = Bounds(b);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(x.center[i] - y.center[i]) >= (x.size[i] + y.size[i]) * 0.5f) return false;
    return true;
}

// Returns the first fitting piece in list order, not the closest; the top may lie above or below p
// by the tolerance.
const TowerPiece* TowerGeometry::SupportUnder(const Vector3& p, float tolerance) const {
    for (const TowerPiece& piece : tower_.pieces) {
        if (!SolidKind(piece) || piece.IsMesh()) continue;
        if (std::fabs(Top(piece.box) - p.y) <= tolerance && ContainsXZ(piece.box, p)) return &piece;
    }
    return nullptr;
}

bool TowerGeometry::OnPlatformPath(const Vector3& p, const TowerPlatform& platform,
                                   float tolerance) const {
    // The longer horizontal side sets a radius used in every direction, so the platform is treated
    // as a disc.
    const float half = std::max(platform.size.x, platform.size.z) * 0.5f + tolerance;
    const std::size_t n = platform.waypoints.size();
    // With three waypoints an open path has legs 0-1 and 1-2, and a loop adds 2-0. An empty list
    // runs no leg, so the modulo never sees zero.
    for (std::size_t i = 0; i + 1 < n + (platform.loop ? 1 : 0); ++i) {
        const Vector3 a = platform.waypoints[i], b = platform.waypoints[(i + 1) % n];
        const Vector3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // The point on the leg closest to p, held between its ends. Two equal waypoints would
        // divide by zero, so t stays 0.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const Vector3 c = a + ab * t;
        // Waypoints are the platform's centre; feet rest half its thickness higher.
        const float top = c.y + platform.size.y * 0.5f;
        if (std::hypot(p.x - c.x, p.z - c.z) <= half && std::fabs(p.y - top) <= tolerance) return true;
    }
    return false;
}

const TowerPlatform* TowerGeometry::PlatformUnder(const Vector3& p) const {
    for (const TowerPlatform& platform : tower_.platforms)
        if (OnPlatformPath(p, platform)) return &platform;
    return nullptr;
}

const TowerPiece* TowerGeometry::BodyBlockedBy(const Vector3& p, float height) const {
    // A hair above the feet, so the ground stood on does not count.
    constexpr float kLift = 0.05f;
    for (const TowerPiece& piece : tower_.pieces) {
        if (!SolidKind(piece) || piece.IsMesh()) continue;
        // l.y is the height of the feet relative to the piece's centre, so the vertical limits
        // below are -h.y and h.y.
        const Vector3 l = Local(piece.box, p);
        const Vector3 h = piece.box.size * 0.5f;
        const float low = l.y + kLift, high = l.y + height;
        // The body's radius widens the footprint on each side; merely touching does not block.
        if (std::fabs(l.x) < h.x + TowerReach::bodyRadius && std::fabs(l.z) < h.z + TowerReach::bodyRadius && high > -h.y && low < h.y)
            return &piece;
    }
    return nullptr;
}

// Looks from above only, so heights do not matter. Results follow the list's order, not the order
// along the segment.
std::vector<const TowerPiece*> TowerGeometry::Crossed(const Vector3& a, const Vector3& b,
                                                      TowerPieceKind kind) const {
    std::vector<const TowerPiece*> out;
    for (const TowerPiece& piece : tower_.pieces) {
        if (piece.kind != kind) continue;
        // Slab test of the segment against the footprint, in the piece's frame.
        const Vector3 la = Local(piece.box, a), lb = Local(piece.box, b);
        // The stretch of the segment still inside every slab tested so far, from a at 0 to b at 1.
        // With h = 1 and x running from -3 to 3, it shrinks to 1/3 to 2/3.
        float t0 = 0.0f, t1 = 1.0f;
        bool hit = true;
        for (int axis : {0, 2}) {
            const float h = piece.box.size[axis] * 0.5f;
            const float d = lb[axis] - la[axis];
            // Running parallel to this slab, the segment is wholly inside or outside it, and
            // dividing by d would blow up.
            if (std::fabs(d) < 1e-6f) {
                if (std::fabs(la[axis]) > h) hit = false;
                continue;
            }
            float u = (-h - la[axis]) / d, v = (h - la[axis]) / d;
            // A negative d meets the far side first, so the two are put in order.
            if (u > v) std::swap(u, v);
            t0 = std::max(t0, u);
            t1 = std::min(t1, v);
        }
        // Equality counts, so grazing a corner is a crossing.
        if (hit && t0 <= t1) out.push_back(&piece);
    }
    return out;
}
