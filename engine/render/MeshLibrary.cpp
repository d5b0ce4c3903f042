/*
 * Generates the built-in meshes on the CPU and puts them into one shared vertex and index buffer.
 * The constructor brackets each shape with Begin and End, which record its slice of the index
 * list, while the builders add geometry through Add, Face, Quad4 and Lathe. Upload then copies
 * both lists to GL, and Bind makes the buffers current for drawing. Indices count from the start
 * of the shared vertex list, so a slice draws without a base vertex. Faces wind counter-clockwise
 * seen from outside, in the right-handed sense.
 */
#include "engine/render/MeshLibrary.h"

#include <GLES3/gl3.h>

#include <cmath>

namespace engine {
namespace {
constexpr int kRoundSegments = 24;
// Must stay even: ring 6 of 12 is exactly the equator, where the capsule is split and the dome
// starts.
constexpr int kSphereRings = 12;
}  // namespace

// Makes no GL calls, so the library can be constructed before a context exists. Shapes must be
// built one after another, since a slice is whatever was added between its Begin and End.
MeshLibrary::MeshLibrary() {
    Begin(MeshId::Cube);
    Box(vec3::zero, vec3::one);
    End(MeshId::Cube);

    Begin(MeshId::Sphere);
    BuildSphere(0.5f, 0.0f, false, false);
    End(MeshId::Sphere);

    // Height 2, radius 0.5, like the physics capsule of a unit object.
    Begin(MeshId::Capsule);
    // Radius 0.5 plus an offset of 0.5 puts the poles at y = -1 and y = 1.
    BuildSphere(0.5f, 0.5f, true, false);
    End(MeshId::Capsule);

    Begin(MeshId::Cylinder);
    BuildCylinder(0.5f, 0.5f, 1.0f, true);
    End(MeshId::Cylinder);

    // 10 by 10 on XZ, facing up.
    Begin(MeshId::Plane);
    Quad4({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
    End(MeshId::Plane);

    // 1 by 1 on XY, facing -Z (towards a camera looking along +Z).
    Begin(MeshId::Quad);
    Quad4({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
    End(MeshId::Quad);

    Begin(MeshId::Cone);
    // A top radius of 0 makes the cone, and BuildCylinder then leaves out the top cap.
    BuildCylinder(0.5f, 0.0f, 0.5f, true);
    End(MeshId::Cone);

    Begin(MeshId::Ramp);
    BuildRamp();
    End(MeshId::Ramp);

    Begin(MeshId::Disc);
    BuildCylinder(0.5f, 0.5f, 0.02f, true);
    End(MeshId::Disc);

    Begin(MeshId::Arrow);
    BuildArrow();
    End(MeshId::Arrow);

    Begin(MeshId::Hemisphere);
    // Starts at the equator and adds no base, so the dome is open underneath.
    BuildSphere(0.5f, 0.0f, false, true);
    End(MeshId::Hemisphere);
}

// Needs the GL context that Upload used; without an Upload the names are 0 and nothing is deleted.
MeshLibrary::~MeshLibrary() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void MeshLibrary::Upload() {
    glGenVertexArrays(1, &vao_);
    // The vertex array is bound first because it records the index buffer and the attribute layout
    // set below.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    // The normal is read right after the position, so the order of the fields in Vertex is part of
    // this layout.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(sizeof(Vector3)));
    // Unbinding keeps later index buffer bindings from changing this vertex array.
    glBindVertexArray(0);
}

void MeshLibrary::Bind() const { glBindVertexArray(vao_); }

MeshId MeshLibrary::ForShape(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Sphere: return MeshId::Sphere;
        case PrimitiveShape::Capsule: return MeshId::Capsule;
        case PrimitiveShape::Cylinder: return MeshId::Cylinder;
        case PrimitiveShape::Plane: return MeshId::Plane;
        case PrimitiveShape::Quad: return MeshId::Quad;
        // Shapes without a case of their own draw as a cube.
        default: return MeshId::Cube;
    }
}

// The match is exact and case-sensitive, and the hemisphere goes by "dome". An unknown name gives
// the cube, so callers can't tell it from "cube".
MeshId MeshLibrary::ForName(std::string_view name) {
    struct Named {
        std::string_view name;
        MeshId id;
    };
    static constexpr Named kNames[] = {
        {"cube", MeshId::Cube},         {"sphere", MeshId::Sphere}, {"capsule", MeshId::Capsule},
        {"cylinder", MeshId::Cylinder}, {"plane", MeshId::Plane},   {"quad", MeshId::Quad},
        {"cone", MeshId::Cone},         {"ramp", MeshId::Ramp},     {"disc", MeshId::Disc},
        {"arrow", MeshId::Arrow},       {"dome", MeshId::Hemisphere},
    };
    for (const Named& n : kNames)
        if (n.name == name) return n.id;
    return MeshId::Cube;
}

void MeshLibrary::Begin(MeshId id) {
    ranges_[static_cast<int>(id)].firstIndex = static_cast<std::uint32_t>(indices_.size());
}

void MeshLibrary::End(MeshId id) {
    MeshRange& r = ranges_[static_cast<int>(id)];
    // The cube comes first and has 6 faces of 6 indices, so its slice starts at 0 with 36 and the
    // sphere's starts at 36.
    r.indexCount = static_cast<std::uint32_t>(indices_.size()) - r.firstIndex;
}

std::uint32_t MeshLibrary::Add(Vector3 position, Vector3 normal) {
    vertices_.push_back({position, normal});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshLibrary::Face(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

// The normal comes from the first three corners, so their order decides which way the face looks,
// and they must not lie on one line. The corners get their own vertices, which keeps edges between
// faces sharp.
void MeshLibrary::Quad4(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    const Vector3 n = glm::normalize(glm::cross(b - a, c - a));
    const std::uint32_t i = Add(a, n);
    Add(b, n);
    Add(c, n);
    Add(d, n);
    Face(i, i + 1, i + 2);
    Face(i, i + 2, i + 3);
}

// size is the full extent. Each face is listed so that its computed normal points outwards.
void MeshLibrary::Box(Vector3 c, Vector3 size) {
    const Vector3 h = size * 0.5f;
    const Vector3 p[8] = {
        c + Vector3(-h.x, -h.y, -h.z), c + Vector3(h.x, -h.y, -h.z), c + Vector3(h.x, h.y, -h.z),
        c + Vector3(-h.x, h.y, -h.z),  c + Vector3(-h.x, -h.y, h.z), c + Vector3(h.x, -h.y, h.z),
        c + Vector3(h.x, h.y, h.z),    c + Vector3(-h.x, h.y, h.z),
    };
    Quad4(p[0], p[3], p[2], p[1]);  // -Z
    Quad4(p[5], p[6], p[7], p[4]);  // +Z
    Quad4(p[4], p[7], p[3], p[0]);  // -X
    Quad4(p[1], p[2], p[6], p[5]);  // +X
    Quad4(p[3], p[7], p[6], p[2]);  // +Y
    Quad4(p[4], p[0], p[1], p[5]);  // -Y
}

// Turns a profile of (radius, height) points around the Y axis, one ring of vertices per point.
// The direction of the profile sets the facing: bottom to top faces outwards, centre to rim faces
// down, rim to centre faces up.
void MeshLibrary::Lathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& normals,
                        int segments) {
    const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        // The last vertex of a ring repeats the first one's place, so the faces need no
        // wrap-around. With 24 segments a ring has 25 vertices, which is the stride below.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float cs = std::cos(a), sn = std::sin(a);
            Vector3 n(normals[r].x * cs, normals[r].y, normals[r].x * sn);
            // A zero normal is left as it is, since normalising it would divide by zero.
            if (glm::length(n) > 0.0f) n = glm::normalize(n);
            Add(Vector3(profile[r].x * cs, profile[r].y, profile[r].x * sn), n);
        }
    }
    const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // b lies one ring after a, so the two triangles fill the patch between neighbouring
            // rings. Where a ring shrinks to a point, one of the two has no area.
            const std::uint32_t a = base + r * stride + s, b = a + stride;
            Face(a, b, a + 1);
            Face(a + 1, b, b + 1);
        }
    }
}

void MeshLibrary::BuildSphere(float radius, float centreOffset, bool capsule, bool upperOnly) {
    std::vector<Vector2> profile, normals;
    // From the bottom pole to the top; a capsule repeats the equator with its halves apart.
    const int first = upperOnly ? kSphereRings / 2 : 0;
    for (int i = first; i <= kSphereRings; ++i) {
        // Runs from -90 to 90 degrees. On a unit circle the point is also its own normal.
        const float t = -kPi * 0.5f + kPi * static_cast<float>(i) / kSphereRings;
        const Vector2 n(std::cos(t), std::sin(t));
        const bool upper = i > kSphereRings / 2 || (i == kSphereRings / 2 && !capsule);
        const float off = upper ? centreOffset : -centreOffset;
        profile.push_back(n * radius + Vector2(0.0f, off));
        normals.push_back(n);
        // The equator is added a second time at the upper offset. Both copies have a horizontal
        // normal, so Lathe joins them into the capsule's straight side.
        if (capsule && i == kSphereRings / 2) {
            profile.push_back(n * radius + Vector2(0.0f, centreOffset));
            normals.push_back(n);
        }
    }
    Lathe(profile, normals, kRoundSegments);
}

void MeshLibrary::BuildCylinder(float rb, float rt, float halfHeight, bool caps) {
    // Tilts the side normal by the taper. For the cone, (0.5 - 0) / 1 = 0.5, which gives a normal
    // of about (0.89, 0.45); equal radii give a horizontal one.
    const float slope = (rb - rt) / (2.0f * halfHeight);
    const Vector2 side = glm::normalize(Vector2(1.0f, slope));
    Lathe({{rb, -halfHeight}, {rt, halfHeight}}, {side, side}, kRoundSegments);
    if (!caps) return;
    // The caps repeat the rim with vertical normals, so the edge shades as a hard corner.
    Lathe({{0.0f, -halfHeight}, {rb, -halfHeight}}, {{0, -1}, {0, -1}}, kRoundSegments);
    if (rt > 0.0f) Lathe({{rt, halfHeight}, {0.0f, halfHeight}}, {{0, 1}, {0, 1}}, kRoundSegments);
}

void MeshLibrary::BuildRamp() {
    // A wedge in the unit box rising towards +Z.
    const Vector3 a{-0.5f, -0.5f, -0.5f}, b{0.5f, -0.5f, -0.5f}, c{0.5f, -0.5f, 0.5f},
        d{-0.5f, -0.5f, 0.5f}, e{-0.5f, 0.5f, 0.5f}, f{0.5f, 0.5f, 0.5f};
    Quad4(a, b, c, d);  // bottom
    Quad4(d, c, f, e);  // back wall
    Quad4(a, e, f, b);  // slope
    // The sides are single triangles, so Quad4 can't build them; their normals are given by hand
    // and must agree with the corner order.
    const Vector3 nl{-1, 0, 0}, nr{1, 0, 0};
    std::uint32_t i = Add(a, nl);
    Add(d, nl);
    Add(e, nl);
    Face(i, i + 1, i + 2);
    i = Add(b, nr);
    Add(f, nr);
    Add(c, nr);
    Face(i, i + 1, i + 2);
}

void MeshLibrary::BuildArrow() {
    // A flat arrow on XZ pointing +Z: a shaft and a head, thin in Y.
    Box({0.0f, 0.0f, -0.15f}, {0.3f, 0.1f, 0.7f});
    // The head begins at z = 0.2, just where the shaft, centred at -0.15 and 0.7 long, ends.
    const Vector3 l{-0.5f, 0.05f, 0.2f}, r{0.5f, 0.05f, 0.2f}, tip{0.0f, 0.05f, 0.5f};
    const Vector3 lb{-0.5f, -0.05f, 0.2f}, rb{0.5f, -0.05f, 0.2f}, tipb{0.0f, -0.05f, 0.5f};
    std::uint32_t i = Add(l, vec3::up);
    Add(tip, vec3::up);
    Add(r, vec3::up);
    Face(i, i + 1, i + 2);
    i = Add(lb, -vec3::up);
    Add(rb, -vec3::up);
    Add(tipb, -vec3::up);
    Face(i, i + 1, i + 2);
    Quad4(l, lb, tipb, tip);
    Quad4(tip, tipb, rb, r);
    // Closes the back of the head, facing -Z; the two quads before it are the slanted sides.
    Quad4(r, rb, lb, l);
}

}  // namespace engine
