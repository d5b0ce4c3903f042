/*
 * Checks how boxes and meshes are gathered into triangles for a navigation bake, and what the bake
 * makes of them. NavInputGeometry filters by layer, refuses damaged input without keeping any of
 * it, and puts the rest into world space with the winding corrected for the transform. Winding
 * matters because the baker treats only surfaces that face up as walkable. The last tests
 * therefore bake the gathered geometry and query the resulting mesh.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavTestCourse.h"

namespace {

using engine::NavInputGeometry;

TEST(NavInputGeometryTest, OnlyLayersInTheMaskAreTaken) {
    // Bit 3 alone is set, so layer 3 is taken and layer 0 is turned away.
    NavInputGeometry geometry(1u << 3);
    EXPECT_FALSE(geometry.AddBox(glm::mat4(1.0f), {}, {1, 1, 1}, 0));
    EXPECT_TRUE(geometry.Empty());
    EXPECT_TRUE(geometry.AddBox(glm::mat4(1.0f), {}, {1, 1, 1}, 3));
    // Six faces of two triangles each, sharing the eight corners.
    EXPECT_EQ(geometry.TriangleCount(), 12);
    EXPECT_EQ(geometry.VertexCount(), 8);

    navtest::LogLines log;
    // Layers 0 to 31 fit a 32-bit mask. 32 has no bit, and shifting by it would be undefined, so
    // it is refused with a warning instead of being tested against the mask.
    EXPECT_FALSE(geometry.AddBox(glm::mat4(1.0f), {}, {1, 1, 1}, 32));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "layer 32"));
}

TEST(NavInputGeometryTest, DamagedMeshesAreDroppedWholeAndLogged) {
    const std::array<glm::vec3, 3> verts{glm::vec3(0, 0, 0), glm::vec3(0, 0, 1),
                                         glm::vec3(1, 0, 0)};
    const std::array<glm::vec3, 3> nanVerts{
        glm::vec3(0, 0, 0), glm::vec3(std::numeric_limits<float>::quiet_NaN()), glm::vec3(1, 0, 0)};
    const std::array<int, 3> good{0, 1, 2};
    // Index 3 is one past the last of three vertices.
    const std::array<int, 3> stray{0, 1, 3};
    const std::array<int, 3> negative{0, -1, 2};
    // Two indices do not make up a whole triangle.
    const std::array<int, 2> partial{0, 1};
    // Valid indices, but two corners coincide, so the triangle has no area and nothing usable is
    // left of the mesh.
    const std::array<int, 3> sliver{0, 0, 2};

    navtest::LogLines log;
    NavInputGeometry geometry;
    EXPECT_FALSE(geometry.AddMesh(glm::mat4(1.0f), verts, stray));
    EXPECT_FALSE(geometry.AddMesh(glm::mat4(1.0f), verts, negative));
    EXPECT_FALSE(geometry.AddMesh(glm::mat4(1.0f), verts, partial));
    EXPECT_FALSE(geometry.AddMesh(glm::mat4(1.0f), nanVerts, good));
    EXPECT_FALSE(geometry.AddMesh(glm::mat4(1.0f), verts, sliver));
    glm::mat4 broken(1.0f);
    // glm stores matrices by column, so this is the x part of the translation; good vertices
    // become infinite once transformed.
    broken[3][0] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(geometry.AddMesh(broken, verts, good));
    EXPECT_FALSE(geometry.AddBox(broken, {}, {1, 1, 1}));
    EXPECT_TRUE(geometry.Empty());
    EXPECT_EQ(geometry.VertexCount(), 0);  // nothing left over from the rejects
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "outside its 3 vertices"));

    // The same vertices go in with sound indices, which shows that the earlier refusals do not
    // block later input.
    EXPECT_TRUE(geometry.AddMesh(glm::mat4(1.0f), verts, good));
    EXPECT_EQ(geometry.TriangleCount(), 1);
}

// However a floor reaches the bake (mirrored, upside down, flat, as a mesh wound either
// way round by its transform), its top is walkable.
TEST(NavInputGeometryTest, FloorsFaceUpWhateverTheirTransform) {
    const glm::mat4 id(1.0f);
    // A negative scale on one axis turns the winding of triangles around; the half turn below does
    // not, but it swaps top and bottom.
    const glm::mat4 mirrored = glm::scale(id, {-1, 1, 1});
    const glm::mat4 upsideDown = glm::rotate(id, glm::radians(180.0f), {1, 0, 0});
    const glm::mat4 turned = glm::rotate(id, glm::radians(37.0f), {0, 1, 0});
    const std::array<glm::vec3, 4> quad{glm::vec3(-4, 0, -4), glm::vec3(-4, 0, 4),
                                        glm::vec3(4, 0, 4), glm::vec3(4, 0, -4)};
    // The first triangle has edges (0, 0, 8) and (8, 0, 8), whose cross product is (0, 64, 0), so
    // the quad faces up before any transform.
    const std::array<int, 6> up{0, 1, 2, 0, 2, 3};

    struct Case {
        const char* name;
        NavInputGeometry geometry;
    };
    Case cases[5];
    cases[0].name = "mirrored box";
    // The centre at -0.5 and the height of 1 put the top at y = 0. The other cases are placed to
    // end at the same height, so one check fits them all.
    cases[0].geometry.AddBox(mirrored, {0, -0.5f, 0}, {8, 1, 8});
    cases[1].name = "upside-down box";
    // The half turn about x takes the centre from 0.5 to -0.5, which again puts the upper face at
    // 0.
    cases[1].geometry.AddBox(upsideDown, {0, 0.5f, 0}, {8, 1, 8});
    cases[2].name = "flat box";
    // Even with no height the box has to give a floor.
    cases[2].geometry.AddBox(id, {}, {8, 0, 8});
    cases[3].name = "turned box";
    cases[3].geometry.AddBox(turned, {0, -0.5f, 0}, {8, 1, 8});
    cases[4].name = "mirrored mesh";
    // Mirroring would leave these indices facing down, so the winding has to be reversed when they
    // are added.
    cases[4].geometry.AddMesh(mirrored, quad, up);

    navtest::LogLines quiet;
    for (Case& c : cases) {
        auto mesh = engine::NavMeshBaker::Bake(c.geometry);
        ASSERT_NE(mesh, nullptr) << c.name;
        glm::vec3 onMesh;
        ASSERT_EQ(mesh->FindNearestPoint({0, 1, 0}, onMesh), engine::NavStatus::Ok) << c.name;
        EXPECT_NEAR(onMesh.y, 0.0f, 0.25f) << c.name;
    }
}

TEST(NavInputGeometryTest, MeshWoundDownIsNotWalkable) {
    const std::array<glm::vec3, 4> quad{glm::vec3(-4, 0, -4), glm::vec3(-4, 0, 4),
                                        glm::vec3(4, 0, 4), glm::vec3(4, 0, -4)};
    // The same quad with two indices of each triangle swapped, so its normals point down. The
    // transform is the identity, so there is no mirroring to correct.
    const std::array<int, 6> down{0, 2, 1, 0, 3, 2};
    NavInputGeometry geometry;
    ASSERT_TRUE(geometry.AddMesh(glm::mat4(1.0f), quad, down));
    navtest::LogLines quiet;
    // The mesh is accepted as sound input; it is the bake that finds nothing to walk on and
    // returns null.
    EXPECT_EQ(engine::NavMeshBaker::Bake(geometry), nullptr);
}

}  // namespace
