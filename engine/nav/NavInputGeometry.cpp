/*
 * Collects world-space triangles from boxes and meshes into two flat arrays, floats for the
 * vertices and indices for the triangles. Each shape passes the layer test and the checks for bad
 * numbers first; only then are its points transformed and its triangles appended with outward
 * winding. Boxes and meshes share the arrays, so new indices count on from the vertices already
 * there.
 */
#include "engine/nav/NavInputGeometry.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

glm::vec3 TransformPoint(const glm::mat4& m, glm::vec3 p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// The cross product is twice the area, and its squared length is compared: legs of 0.01 at a right
// angle give 1e-8 and stay, legs of 0.0005 give about 6e-14 and go.
bool Degenerate(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return glm::dot(glm::cross(b - a, c - a), glm::cross(b - a, c - a)) < 1e-12f;
}

}  // namespace

NavInputGeometry::NavInputGeometry(std::uint32_t layerMask) : layerMask(layerMask) {}

bool NavInputGeometry::TakesLayer(int layer, const char* what) const {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so the range is
    // checked before the mask. A valid layer outside the mask is refused without a log line.
    if (layer < 0 || layer > 31) {
        LogWarning("Navigation: {} on layer {} ignored (layers are 0 to 31)", what, layer);
        return false;
    }
    return (layerMask & (1u << layer)) != 0;
}

int NavInputGeometry::PushVertex(glm::vec3 v) {
    vertices.push_back(v.x);
    vertices.push_back(v.y);
    vertices.push_back(v.z);
    return VertexCount() - 1;
}

void NavInputGeometry::PushTriangle(int a, int b, int c) {
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
}

bool NavInputGeometry::AddBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size,
                              int layer) {
    if (!TakesLayer(layer, "box")) return false;
    if (!Finite(localToWorld) || !Finite(center) || !Finite(size)) {
        LogWarning("Navigation: box with non-finite transform or size ignored");
        return false;
    }
    const glm::vec3 half = glm::abs(size) * 0.5f;
    std::array<glm::vec3, 8> corners;
    // Bits 0, 1 and 2 of the corner number pick the +x, +y and +z side: corner 5 (binary 101) is
    // at +x, -y, +z. kFaces relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local(center.x + ((i & 1) ? half.x : -half.x),
                              center.y + ((i & 2) ? half.y : -half.y),
                              center.z + ((i & 4) ? half.z : -half.z));
        corners[i] = TransformPoint(localToWorld, local);
    }
    // Faces as corner quads with their outward axis; the winding is settled against the
    // transformed axis, so mirrored transforms and flat boxes still face up on top.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    static constexpr float kAxes[6][3] = {{0, 0, -1}, {0, 0, 1},  {0, -1, 0},
                                          {0, 1, 0},  {-1, 0, 0}, {1, 0, 0}};
    // Maps a corner to its vertex, -1 until a kept triangle first uses it. A full box ends up with
    // 8 vertices and 12 triangles; one of size (2, 0, 2) keeps only top and bottom, 4 triangles.
    std::array<int, 8> index;
    index.fill(-1);
    bool any = false;
    for (int f = 0; f < 6; ++f) {
        const glm::vec3 outward(localToWorld *
                                glm::vec4(kAxes[f][0], kAxes[f][1], kAxes[f][2], 0.0f));
        for (int t = 0; t < 2; ++t) {
            int a = kFaces[f][0], b = kFaces[f][1 + t], c = kFaces[f][2 + t];
            const glm::vec3 pa = corners[a], pb = corners[b], pc = corners[c];
            if (Degenerate(pa, pb, pc)) continue;
            // On an untransformed unit box the first triangle of face 0 has normal (0, 0, 1)
            // against the axis (0, 0, -1); the dot product is -1, so b and c change places.
            if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0.0f) std::swap(b, c);
            for (int k : {a, b, c})
                if (index[k] < 0) index[k] = PushVertex(corners[k]);
            PushTriangle(index[a], index[b], index[c]);
            any = true;
        }
    }
    return any;
}

bool NavInputGeometry::AddMesh(const glm::mat4& localToWorld, std::span<const glm::vec3> verts,
                               std::span<const int> indices, int layer) {
    if (!TakesLayer(layer, "mesh")) return false;
    if (indices.size() % 3 != 0) {
        LogWarning("Navigation: mesh with {} indices (not whole triangles) ignored",
                   indices.size());
        return false;
    }
    if (!Finite(localToWorld)) {
        LogWarning("Navigation: mesh with a non-finite transform ignored");
        return false;
    }
    // Checked before anything is appended: the indices are used below to read vertices, and a
    // refused mesh must leave the arrays as they were.
    for (int i : indices) {
        if (i < 0 || static_cast<std::size_t>(i) >= verts.size()) {
            LogWarning("Navigation: mesh index {} outside its {} vertices, mesh ignored", i,
                       verts.size());
            return false;
        }
    }
    for (glm::vec3 v : verts) {
        if (!Finite(v)) {
            LogWarning("Navigation: mesh with a non-finite vertex ignored");
            return false;
        }
    }
    // A mirroring transform turns the winding inside out; put it back.
    const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
    // Mesh indices start at 0, the shared array may not: with 8 vertices present, mesh index 2
    // becomes 10.
    const int base = VertexCount();
    for (glm::vec3 v : verts) PushVertex(TransformPoint(localToWorld, v));
    bool any = false;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = base + indices[t], b = base + indices[t + 1], c = base + indices[t + 2];
        const glm::vec3 pa(vertices[a * 3], vertices[a * 3 + 1], vertices[a * 3 + 2]);
        const glm::vec3 pb(vertices[b * 3], vertices[b * 3 + 1], vertices[b * 3 + 2]);
        const glm::vec3 pc(vertices[c * 3], vertices[c * 3 + 1], vertices[c * 3 + 2]);
        if (Degenerate(pa, pb, pc)) continue;
        if (mirrored)
            PushTriangle(a, c, b);
        else
            PushTriangle(a, b, c);
        any = true;
    }
    // Nothing but slivers: leave no stray vertices behind.
    if (!any) vertices.resize(static_cast<std::size_t>(base) * 3);
    return any;
}

void NavInputGeometry::Clear() {
    vertices.clear();
    triangles.clear();
}

// The counts are totals for the whole collection, not additions to it; each stands for three array
// entries.
void NavInputGeometry::Reserve(int vertexCount, int triangleCount) {
    vertices.reserve(static_cast<std::size_t>(vertexCount) * 3);
    triangles.reserve(static_cast<std::size_t>(triangleCount) * 3);
}

}  // namespace engine
