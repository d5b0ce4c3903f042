#pragma once
// The shapes the renderer draws, built from primitives at start-up (there are no art
// files): every mesh lives in one vertex and one index buffer, so a draw only names
// its range. Positions and normals, unit sized and centred like the physics shapes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Math.h"

namespace engine {

enum class MeshId : std::uint8_t {
    Cube, Sphere, Capsule, Cylinder, Plane, Quad, Cone, Ramp, Disc, Arrow, Hemisphere, Count
};

struct MeshRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class MeshLibrary {
public:
    struct Vertex {
        Vector3 position;
        Vector3 normal;
    };

    // Builds every shape on the CPU; Upload hands them to GL.
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    void Upload();
    void Bind() const;
    const MeshRange& Range(MeshId id) const { return ranges_[static_cast<int>(id)]; }

    static MeshId ForShape(PrimitiveShape shape);
    // A named mesh ("ramp", "cone", "disc", "arrow", ...); unknown names draw as a cube.
    static MeshId ForName(std::string_view name);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    void Begin(MeshId id);
    void End(MeshId id);
    std::uint32_t Add(Vector3 position, Vector3 normal);
    void Face(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void Quad4(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
    void Box(Vector3 centre, Vector3 size);
    // A surface of revolution about Y: rings of (radius, y) with their normals' (r, y).
    void Lathe(const std::vector<Vector2>& profile, const std::vector<Vector2>& normals, int segments);
    void BuildSphere(float radius, float centreOffset, bool capsule, bool upperOnly);
    void BuildCylinder(float radiusBottom, float radiusTop, float halfHeight, bool caps);
    void BuildRamp();
    void BuildArrow();

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    MeshRange ranges_[static_cast<int>(MeshId::Count)];
    std::uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace engine
