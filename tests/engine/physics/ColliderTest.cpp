/*
 * Checks what colliders report about themselves and hand on to physics: world bounds, closest
 * points, the rigidbody they belong to, which meshes they refuse, and the triangles gathered as
 * static geometry. Every test gets a fresh TestWorld from the fixture and builds its own pieces in
 * it, so nothing carries over. Bounds and closest points are read straight after the transforms
 * are set, whereas the rigidbody test has to run a physics step after reparenting before its
 * answers hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestCourse.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

// Compares component by component; the default tolerance absorbs the rounding that rotations leave
// behind.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class ColliderTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
};

TEST_F(ColliderTest, BoundsFollowTheWorldPoseAndScale) {
    engine::Object& parent = world.Create("Parent");
    parent.transform().SetLocalScale({2, 2, 2});
    engine::Object& o = world.Create("Box", &parent.transform());
    o.transform().SetPositionAndRotation({10, 0, 0}, engine::Euler(0, 90, 0));
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetSize({2, 1, 1});
    box->SetCenter({0, 0.5f, 0});
    const engine::Bounds b = box->bounds();
    // The position was set in world space, so x stays 10 under the doubled parent. The collider's
    // own center is local and does scale: 0.5 * 2 = 1 in y.
    ExpectNear(b.center, {10, 1, 0});
    ExpectNear(b.extents, {1, 1, 2});  // the long side turned onto z, everything doubled

    auto* sphere =
        world.Create("Sphere", &parent.transform()).AddComponent<engine::SphereCollider>();
    // With the parent's 2 this makes a world scale of (2, 6, 2). A sphere can't stretch, so its
    // radius of 0.5 takes the 6 and becomes 3 on each axis.
    sphere->transform().SetLocalScale({1, 3, 1});
    EXPECT_NEAR(sphere->bounds().extents.x, 0.5f * 6.0f, 1e-4f);  // the largest axis wins

    auto* capsule = world.Create("Capsule").AddComponent<engine::CapsuleCollider>();
    capsule->transform().SetEulerAngles({0, 0, 90});  // lying along x
    // An unchanged capsule is 2 tall with radius 0.5, so its half height of 1 ends up on x.
    ExpectNear(capsule->bounds().extents, {1, 0.5f, 0.5f});
}

TEST_F(ColliderTest, ClosestPointLiesOnTheSurfaceOrIsThePointItself) {
    auto* box = world.Create("Box").AddComponent<engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    // The box reaches from -1 to 1, so only x is clamped; y = 0.5 is already within range.
    ExpectNear(box->ClosestPoint({5, 0.5f, 0}), {1, 0.5f, 0});
    ExpectNear(box->ClosestPoint({0.2f, 0.1f, 0}), {0.2f, 0.1f, 0});
    auto* capsule = world.Create("Capsule").AddComponent<engine::CapsuleCollider>();
    capsule->transform().SetPosition({0, 10, 0});
    ExpectNear(capsule->ClosestPoint({0, 20, 0}), {0, 11, 0});
    // Height 10.2 is on the straight part of the capsule, between 9.5 and 10.5, so the answer is
    // one radius sideways at the same height. The point above it meets the cap at 10 + 1 instead.
    ExpectNear(capsule->ClosestPoint({3, 10.2f, 0}), {0.5f, 10.2f, 0});
}

TEST_F(ColliderTest, AttachedRigidbodyIsTheNearestBodyUpTheTreeUnlessAControllerIsInBetween) {
    engine::Object& platform = physicstest::Box(world, "Platform", {0, 0, 0}, {4, 1, 4});
    auto* body = platform.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto* spike =
        physicstest::Box(world, "Spike", {0, 1, 0}, {1, 1, 1}).GetComponent<engine::BoxCollider>();
    spike->transform().SetParent(&platform.transform());
    physicstest::Character rider(world, {1, 0.5f, 0});
    // A plain collider on the controller's object: the search upwards must stop at the controller
    // rather than go on to the platform's body.
    auto* riderFeet = rider.object->AddComponent<engine::SphereCollider>();
    rider.object->transform().SetParent(&platform.transform());
    world.PhysicsSteps(1);  // reparenting is noticed at the next step

    EXPECT_EQ(platform.GetComponent<engine::BoxCollider>()->attachedRigidbody(), body);
    EXPECT_EQ(spike->attachedRigidbody(), body);
    EXPECT_EQ(riderFeet->attachedRigidbody(), nullptr);  // the rider's own
    EXPECT_EQ(rider.controller->attachedRigidbody(), nullptr);
    // A disabled body no longer counts, and no physics step is needed for that to show.
    body->SetEnabled(false);
    EXPECT_EQ(spike->attachedRigidbody(), nullptr);
}

// One mesh with a single defect; the text names both the test object and the failure trace.
struct BadMesh {
    const char* what;
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

TEST_F(ColliderTest, MeshColliderRefusesBrokenMeshesAndStaysEmpty) {
    const float nan = std::nanf("");
    // Three vertices allow indices 0 to 2 in whole triples. The cases break that with two indices,
    // with a 3 and with a -1; the last has valid indices but a NaN coordinate.
    const std::vector<BadMesh> cases = {
        {"partial triangle", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}},
        {"stray index", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}},
        {"negative index", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 2}},
        {"not a number", {{0, 0, 0}, {nan, 0, 0}, {0, 0, 1}}, {0, 2, 1}},
    };
    for (const BadMesh& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise the message logged for an earlier case could satisfy the check for this one.
        world.ClearLog();
        engine::Object& o = world.Create(c.what);
        auto* collider = o.AddComponent<engine::MeshCollider>();
        auto mesh = std::make_shared<engine::TriangleMesh>();
        mesh->vertices = c.vertices;
        mesh->indices = c.indices;
        EXPECT_FALSE(collider->SetMesh(mesh));
        EXPECT_EQ(collider->mesh(), nullptr);
        EXPECT_TRUE(world.Logged("MeshCollider"));
        world.PhysicsSteps(1);
        // The ray passes through (0.2, 0, 0.2), inside the intended triangle, so a mesh that was
        // let in by mistake could be hit here.
        EXPECT_FALSE(engine::Physics::Raycast({0.2f, 1, 0.2f}, engine::vec3::down, 2.0f));
        engine::Object::Destroy(&o);
        world.Frames(1);
    }
}

TEST_F(ColliderTest, StaticGeometryForTheBakeIsTheSolidBoxesAndMeshesOnTheMask) {
    physicstest::Box(world, "Floor", {0, -0.5f, 0}, {10, 1, 10}, engine::Euler(0, 30, 0));
    // This piece and the next two each miss one condition: a trigger, a layer off the mask, and a
    // crate with a rigidbody.
    physicstest::Box(world, "Volume", {0, 1, 0}, {1, 1, 1}, engine::IdentityRotation(),
                     physicstest::kGroundLayer, true);
    physicstest::Box(world, "Other layer", {20, 0, 0}, {1, 1, 1}, engine::IdentityRotation(), 12);
    physicstest::Box(world, "Crate", {0, 3, 0}, {1, 1, 1}).AddComponent<engine::Rigidbody>();
    engine::Object& ramp = world.Create("Ramp");
    ramp.SetLayer(physicstest::kGroundLayer);
    ramp.transform().SetPosition({0, 0, 20});
    auto mesh = std::make_shared<engine::TriangleMesh>();
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh->indices = {0, 1, 2};
    ramp.AddComponent<engine::MeshCollider>()->SetMesh(mesh);

    std::vector<Vector3> vertices;
    std::vector<int> indices;
    world.engine().GetSubsystem<engine::PhysicsWorld>().CollectStaticGeometry(
        engine::Layers::Bit(physicstest::kGroundLayer), vertices, indices);
    ASSERT_EQ(vertices.size(), 8u + 3u);  // the floor's corners and the ramp's
    ASSERT_EQ(indices.size(), 36u + 3u);
    // The floor comes first in the output: 6 faces * 2 triangles * 3 indices = 36. The ramp's
    // three follow.
    for (std::size_t t = 0; t < 36; t += 3) {
        const Vector3 a = vertices[indices[t]], b = vertices[indices[t + 1]],
                      c = vertices[indices[t + 2]];
        const Vector3 n = glm::cross(b - a, c - a);
        // Runs from the box's center to the triangle's middle, so a positive dot product with the
        // normal means the winding faces outwards, also under the 30 degree turn.
        const Vector3 out = (a + b + c) / 3.0f - Vector3(0, -0.5f, 0);
        EXPECT_GT(glm::dot(n, out), 0.0f) << "triangle " << t / 3 << " faces into the box";
    }
    EXPECT_FLOAT_EQ(vertices[indices[36]].z, 20.0f);
    // The edges are +Z and +X, whose cross product is +Y, so the mesh's own winding has to survive
    // for the ramp to face up.
    const Vector3 top = glm::cross(vertices[indices[37]] - vertices[indices[36]],
                                   vertices[indices[38]] - vertices[indices[36]]);
    EXPECT_GT(top.y, 0.0f);
}

}  // namespace
