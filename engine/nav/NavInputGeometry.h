#pragma once
// The triangles a bake rasterises, gathered from boxes and meshes in world space. Only shapes
// on a layer of the mask are taken, so the scene glue can hand over every collider it has.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {

class NavInputGeometry {
public:
    explicit NavInputGeometry(std::uint32_t layerMask = 0xffffffffu);

    // A box of `size` around `center`, both in the frame of `localToWorld` (as a box collider
    // holds them). Returns false when the box is skipped: layer outside the mask, or bad
    // numbers (logged).
    bool AddBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size, int layer = 0);

    // Triangles wound so that (b - a) x (c - a) points out of the solid, up for a floor.
    // A mesh with a stray index or a non-finite vertex is dropped whole and logged;
    // zero-area triangles are skipped quietly.
    bool AddMesh(const glm::mat4& localToWorld, std::span<const glm::vec3> vertices,
                 std::span<const int> indices, int layer = 0);

    void Clear();
    void Reserve(int vertexCount, int triangleCount);

    bool Empty() const { return triangles.empty(); }
    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    std::span<const float> Vertices() const { return vertices; }  // x, y, z per vertex
    std::span<const int> Triangles() const { return triangles; }  // three indices per triangle
    std::uint32_t LayerMask() const { return layerMask; }

private:
    bool TakesLayer(int layer, const char* what) const;
    int PushVertex(glm::vec3 v);
    void PushTriangle(int a, int b, int c);

    std::uint32_t layerMask;
    std::vector<float> vertices;
    std::vector<int> triangles;
};

}  // namespace engine
