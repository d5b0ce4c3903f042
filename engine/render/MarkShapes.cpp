/*
 * Decides whether a point lies inside an interface mark. Covers picks the mark's formula, and most
 * formulas join or subtract a few primitives: boxes, circles, rings, thick segments and triangles.
 * Larger marks reuse smaller ones by transforming the point before the test, which moves the shape
 * the opposite way. The tests keep no state and give a plain yes or no; smooth edges come from the
 * atlas, which averages many samples.
 */
#include "engine/render/MarkShapes.h"

#include <cmath>

namespace engine {
namespace {

using V = Vector2;
constexpr float kPi = 3.14159265f;

// h holds half extents, measured from the centre c.
bool Box(V p, V c, V h) {
    const V d = glm::abs(p - c);
    return d.x <= h.x && d.y <= h.y;
}
bool Circle(V p, V c, float r) { return glm::length(p - c) <= r; }
bool Band(V p, V c, float inner, float outer) {
    const float r = glm::length(p - c);
    return r >= inner && r <= outer;
}
// Measures the distance to the nearest point of the segment. The clamp stops that point at the
// ends, which makes them round with radius w. a and b must differ, or the division is by zero.
bool Seg(V p, V a, V b, float w) {
    const V pa = p - a, ba = b - a;
    return glm::length(pa - ba * glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f)) <= w;
}
float Cross(V a, V b) { return a.x * b.y - a.y * b.x; }
// Inside means on the same side of the three edges. Accepting both signs lets the corners come in
// either winding.
bool Tri(V p, V a, V b, V c) {
    const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}
// A star of n points, tip radius r, inner radius r * k, one tip straight up.
bool Star(V p, float r, float n, float k) {
    // The plane is folded so that one half of one tip stands for the whole star. With 5 points a
    // sector is 72 degrees: a point at 80 degrees becomes 116, wraps to 44, and ends 8 degrees
    // from its nearest tip.
    const float sector = 2.0f * kPi / n;
    float folded = std::fmod(std::atan2(p.x, p.y) + sector * 0.5f, sector);
    // fmod keeps the sign of its input, so negative angles need one more sector.
    if (folded < 0.0f) folded += sector;
    const float a = std::fabs(folded - sector * 0.5f);
    const V q = glm::length(p) * V(std::sin(a), std::cos(a));
    const V tip(0.0f, r), inner = r * k * V(std::sin(sector * 0.5f), std::cos(sector * 0.5f));
    // Tests which side of the edge from tip to inner corner the point is on; the star's centre
    // gives a negative value.
    return Cross(inner - tip, q - tip) <= 0.0f;
}
bool Arrow(V p) { return Tri(p, {0.0f, 0.85f}, {-0.7f, 0.05f}, {0.7f, 0.05f}) || Box(p, {0.0f, -0.4f}, {0.25f, 0.45f}); }
bool Heart(V p) {
    // Multiplying the point by 1.2 shrinks the heart so that it fits the square.
    const V q = p * 1.2f - V(0.0f, 0.1f);
    const float a = glm::dot(q, q) - 1.0f;
    return a * a * a - q.x * q.x * q.y * q.y * q.y <= 0.0f;
}

bool Lock(V p) {
    const bool shackle = p.y >= 0.15f && Band(p, {0.0f, 0.2f}, 0.3f, 0.48f);
    const bool body = Box(p, {0.0f, -0.35f}, {0.62f, 0.47f});
    const bool hole = Circle(p, {0.0f, -0.25f}, 0.12f) || Box(p, {0.0f, -0.45f}, {0.05f, 0.16f});
    return shackle || (body && !hole);
}
bool PadArrows(V p) {
    // The same upward triangle is tested against four versions of the point, which gives the up,
    // down, right and left arrows.
    for (const V q : {p, -p, V(p.y, p.x), -V(p.y, p.x)})
        if (Tri(q, {0.0f, 0.95f}, {-0.32f, 0.55f}, {0.32f, 0.55f})) return true;
    return false;
}
bool Speaker(V p) {
    const bool waves = p.x > 0.32f && (Band(p, {0.1f, 0.0f}, 0.5f, 0.62f) || Band(p, {0.1f, 0.0f}, 0.75f, 0.87f));
    return Box(p, {-0.55f, 0.0f}, {0.2f, 0.25f}) || Tri(p, {-0.5f, 0.0f}, {0.15f, 0.7f}, {0.15f, -0.7f}) || waves;
}
bool Note(V p) {
    return Circle(p, {-0.25f, -0.5f}, 0.3f) || Box(p, {0.0f, 0.1f}, {0.08f, 0.6f}) ||
           Seg(p, {0.0f, 0.68f}, {0.5f, 0.3f}, 0.11f);
}
bool Shield(V p) {
    if (p.y > 0.75f || p.y < -0.9f || std::fabs(p.x) > 0.68f) return false;
    // Below y = -0.1 the sides close linearly to a tip at -0.9. At y = -0.5 the half width is 0.68
    // * 0.4 / 0.8 = 0.34.
    return p.y >= -0.1f || std::fabs(p.x) <= 0.68f * (p.y + 0.9f) / 0.8f;
}
bool Rocket(V p) {
    // Dividing by the half axes turns the ellipse into a unit circle.
    const bool body = glm::length((p - V(0.0f, 0.12f)) / V(0.3f, 0.75f)) <= 1.0f;
    return body || Tri(p, {-0.25f, -0.25f}, {-0.6f, -0.8f}, {-0.05f, -0.5f}) ||
           Tri(p, {0.25f, -0.25f}, {0.6f, -0.8f}, {0.05f, -0.5f});
}
bool Feather(V p) {
    return Circle(p, {0.0f, 0.35f}, 0.35f) || Box(p, {0.0f, -0.3f}, {0.55f, 0.07f}) || Box(p, {0.0f, -0.6f}, {0.35f, 0.07f});
}
bool Hand(V p) {
    const bool fingers = Seg(p, {-0.33f, -0.1f}, {-0.38f, 0.55f}, 0.11f) || Seg(p, {-0.11f, -0.1f}, {-0.12f, 0.75f}, 0.11f) ||
                         Seg(p, {0.11f, -0.1f}, {0.12f, 0.72f}, 0.11f) || Seg(p, {0.33f, -0.1f}, {0.36f, 0.5f}, 0.11f);
    return fingers || Box(p, {0.0f, -0.35f}, {0.45f, 0.38f}) || Seg(p, {-0.42f, -0.4f}, {-0.8f, 0.05f}, 0.12f);
}
bool Person(V p) { return Circle(p, {0.0f, 0.42f}, 0.3f) || (p.y >= -0.9f && Circle(p, {0.0f, -0.85f}, 0.7f)); }
bool Chevrons(V p) {
    return Seg(p, {-0.6f, -0.05f}, {0.0f, 0.55f}, 0.14f) || Seg(p, {0.0f, 0.55f}, {0.6f, -0.05f}, 0.14f) ||
           Seg(p, {-0.6f, -0.6f}, {0.0f, 0.0f}, 0.14f) || Seg(p, {0.0f, 0.0f}, {0.6f, -0.6f}, 0.14f);
}
// The arrow turned to point down and to the right.
bool Slide(V p) {
    constexpr float k = 0.7071f;
    // Turns the point back into the upright arrow's frame. (0.5, -0.5) becomes about (0, 0.81),
    // just under the arrow's tip at 0.85.
    return Arrow(V(-k * p.x - k * p.y, k * p.x - k * p.y) * 1.15f);
}
bool Tower(V p) {
    return Box(p, {0.0f, -0.15f}, {0.32f, 0.6f}) || Tri(p, {0.0f, 0.9f}, {-0.45f, 0.45f}, {0.45f, 0.45f}) ||
           Box(p, {0.0f, -0.82f}, {0.65f, 0.1f});
}
bool Frame(V p) {
    // The larger of the two distances is constant along a square, so a range of it is a square
    // ring.
    const float e = std::max(std::fabs(p.x), std::fabs(p.y));
    return e >= 0.86f && e <= 1.0f;
}
bool Rotate(V p) {
    // The ring lacks its upper right quarter, and the triangle sits on the open end at the right
    // as the arrow head.
    const bool arc = Band(p, {0.0f, 0.0f}, 0.45f, 0.62f) && !(p.x > 0.0f && p.y > 0.0f);
    return arc || Tri(p, {0.3f, 0.0f}, {0.78f, 0.0f}, {0.54f, 0.35f});
}

}  // namespace

// p is expected in the square from -1 to 1 with y up. A mark with no shape covers nothing.
bool MarkShapes::Covers(SpriteMark mark, Vector2 p) {
    using M = SpriteMark;
    switch (mark) {
        case M::Star: return Star(p, 0.95f, 5.0f, 0.45f);
        // Scaling the point by 1.6 makes the subtracted star smaller, which leaves the rim.
        case M::StarOutline: return Star(p, 0.95f, 5.0f, 0.45f) && !Star(p * 1.6f + V(0.0f, 0.05f), 0.95f, 5.0f, 0.45f);
        case M::Heart: return Heart(p);
        case M::Lock: return Lock(p);
        case M::ArrowUp: return Arrow(p);
        case M::ArrowDown: return Arrow(V(p.x, -p.y));
        case M::PadArrows: return PadArrows(p);
        case M::Cross: return Seg(p, V(-0.6f), V(0.6f), 0.17f) || Seg(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.17f);
        case M::Check: return Seg(p, {-0.65f, 0.0f}, {-0.18f, -0.5f}, 0.16f) || Seg(p, {-0.18f, -0.5f}, {0.65f, 0.55f}, 0.16f);
        case M::Speaker: return Speaker(p);
        case M::Note: return Note(p);
        case M::Shield: return Shield(p);
        case M::Rocket: return Rocket(p);
        case M::Feather: return Feather(p);
        case M::Hand: return Hand(p);
        case M::Person: return Person(p);
        case M::Chevrons: return Chevrons(p);
        case M::Slide: return Slide(p);
        case M::Burst: return Star(p, 0.95f, 8.0f, 0.5f);
        case M::Coin: return Band(p, {0.0f, 0.0f}, 0.5f, 0.66f) || Box(p, {0.0f, 0.0f}, {0.08f, 0.3f});
        case M::Tower: return Tower(p);
        case M::Frame: return Frame(p);
        case M::Play: return Tri(p, {-0.45f, 0.65f}, {-0.45f, -0.65f}, {0.65f, 0.0f});
        case M::Gem: return std::fabs(p.x) + std::fabs(p.y) <= 0.8f;
        case M::Rotate: return Rotate(p);
        case M::Strike: return Seg(p, V(-0.85f), V(0.85f), 0.1f);
        case M::None: break;
    }
    return false;
}

}  // namespace engine
