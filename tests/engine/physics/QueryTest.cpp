/*
 * Checks what single rays, batched rays and sphere overlaps report against colliders at known
 * places. Each test gets a fresh world with the shared course in it, and a parameterised fixture
 * adds a row of separate shapes. Tests place or change objects, run a physics step where a moved
 * transform has to reach the queries, and compare the reported collider, distance, point and
 * normal with numbers worked out from the layout. Changes of layer, activity or enabled state are
 * queried with no step in between.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestCourse.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Collider;
using engine::Layers;
using engine::Physics;
using engine::RaycastHit;
using engine::TriggerInteraction;
using engine::Vector3;
using physicstest::Course;

class QueryTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    // Must stay below world: members are built in declaration order, and the course is built from
    // the world.
    Course course{world};
};

// A floor of two triangles facing up, 4 x 4 around the object's origin.
std::shared_ptr<engine::TriangleMesh> FloorMesh() {
    auto mesh = std::make_shared<engine::TriangleMesh>();
    mesh->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    // The winding decides which side stops a ray. For the first triangle, (v2 - v0) x (v1 - v0) =
    // (4, 0, 4) x (4, 0, 0) = (0, 16, 0), which points up. Swapping two indices would make it face
    // down, and rays from above would pass through.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

struct ShapeCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float distance;
    Vector3 normal;
};

class ShapeRayTest : public QueryTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    void SetUp() override {
        // Each shape stands alone in the air at x = -40, one every 10 units along z.
        engine::Object& box = world.Create("box");
        box.transform().SetPosition({-40, 20, 0});
        box.AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});

        engine::Object& turned = world.Create("turned box");
        turned.transform().SetPositionAndRotation({-40, 20, 10}, engine::Euler(0, 45, 0));
        turned.AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});

        engine::Object& scaled = world.Create("scaled box");
        scaled.transform().SetPosition({-40, 20, 20});
        scaled.transform().SetLocalScale({3, 1, 1});
        auto* scaledBox = scaled.AddComponent<engine::BoxCollider>();
        // Half the size is 1, which the scale turns into 3 along x, so the box spans x = -40 to
        // -34.
        scaledBox->SetSize({2, 2, 2});
        scaledBox->SetCenter({1, 0, 0});  // centre offsets scale too: world centre x = -37

        engine::Object& sphere = world.Create("sphere");
        sphere.transform().SetPosition({-40, 20, 30});
        sphere.AddComponent<engine::SphereCollider>()->SetRadius(1.5f);

        engine::Object& capsule = world.Create("capsule");
        capsule.transform().SetPosition({-40, 20, 40});
        auto* cap = capsule.AddComponent<engine::CapsuleCollider>();
        cap->SetRadius(0.5f);
        // The height includes both round ends: the capsule reaches 1.5 above its centre, to y =
        // 21.5, and its straight part ends 1 above it.
        cap->SetHeight(3.0f);

        engine::Object& mesh = world.Create("mesh");
        mesh.transform().SetPosition({-40, 20, 50});
        mesh.AddComponent<engine::MeshCollider>()->SetMesh(FloorMesh());
        world.PhysicsSteps(1);
    }
};

TEST_P(ShapeRayTest, HitsTheSurfaceWithItsNormal) {
    const ShapeCase& p = GetParam();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(p.origin, p.direction, hit, 50.0f));
    EXPECT_EQ(hit.gameObject()->name, p.name);
    EXPECT_NEAR(hit.distance, p.distance, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, p.normal), 0.0f, 1e-3f);
    // Distance counts world units, whatever the length of the direction. With direction (2, 0, 0)
    // from x = -45, a distance of 4 must give x = -41, not -37.
    EXPECT_NEAR(glm::distance(hit.point, p.origin + engine::Normalized(p.direction) * p.distance),
                0.0f, 1e-3f);
}

// The distances follow from the shapes in SetUp: the sphere's near side is at z = 30 - 1.5 = 28.5,
// which is 3.5 from z = 25. The turned box's face recedes by as much as the ray is beside the
// corner, hence the extra 0.2. The mesh ray comes down at local (1, 1), on the edge shared by both
// triangles, so it also checks that no gap opens there.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    ::testing::Values(ShapeCase{"box", {-40, 30, 0}, {0, -1, 0}, 9.0f, {0, 1, 0}},
                      ShapeCase{"box", {-45, 20, 0.5f}, {2, 0, 0}, 4.0f, {-1, 0, 0}},
                      // the turned box's corner points along -x, sqrt(2) from its centre;
                      // just beside it the ray meets the face turned towards -x, +z
                      ShapeCase{"turned box",
                                {-45, 20, 10.2f},
                                {1, 0, 0},
                                5.0f - 1.41421356f + 0.2f,
                                {-0.70710678f, 0, 0.70710678f}},
                      ShapeCase{"scaled box", {-30, 20, 20}, {-1, 0, 0}, 4.0f, {1, 0, 0}},
                      ShapeCase{"sphere", {-40, 20, 25}, {0, 0, 1}, 3.5f, {0, 0, -1}},
                      ShapeCase{"capsule", {-40, 30, 40}, {0, -1, 0}, 8.5f, {0, 1, 0}},
                      ShapeCase{"capsule", {-45, 20.5f, 40}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
                      ShapeCase{"mesh", {-39, 25, 51}, {0, -1, 0}, 5.0f, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) {
        // Test names may not contain spaces and must be unique, so the index is used: "turned box"
        // has a space and "box" appears twice.
        return "Case" + std::to_string(info.index);
    });

// The three points lie inside the box, the sphere and the capsule, and a length of 3 carries each
// ray out through the far side, so surfaces must not count from within. This is a plain TEST_F on
// a parameterised fixture, so GetParam must not be called here.
TEST_F(ShapeRayTest, RaysStartingInsideAShapeOrBehindAMeshDoNotHitIt) {
    for (const Vector3& inside :
         {Vector3(-40, 20, 0), Vector3(-40, 20, 30), Vector3(-40, 20.9f, 40)}) {
        RaycastHit hit;
        const bool hitSomething = Physics::Raycast(inside, {1, 0, 0}, hit, 3.0f);
        EXPECT_FALSE(hitSomething) << (hitSomething ? hit.gameObject()->name : "");
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({-39, 19, 51}, {0, 1, 0}, hit, 3.0f));  // the mesh's underside
}

// An explicit TriggerInteraction beats the global switch, which decides only when the call names
// none. TriggerA's near face is at z = 4.5.
TEST_F(QueryTest, RaysHitTriggersUnlessToldNot) {
    const Vector3 origin{Course::kTriggerLane, 1.5f, 0};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, engine::vec3::forward, hit, 30.0f));
    EXPECT_EQ(hit.collider->gameObject().name, "TriggerA");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(origin, engine::vec3::forward, hit, 30.0f, engine::kAllLayers,
                                  TriggerInteraction::Ignore));
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast(origin, engine::vec3::forward, hit, 30.0f));
    EXPECT_TRUE(Physics::Raycast(origin, engine::vec3::forward, hit, 30.0f, engine::kAllLayers,
                                 TriggerInteraction::Collide));
}

TEST_F(QueryTest, RaysAndOverlapsSeeOnlyTheMasksLayers) {
    const Vector3 origin{Course::kTriggerLane, 1.5f, 0};
    RaycastHit hit;
    // A and B stand nearer on this lane, so finding C shows that colliders outside the mask do not
    // block the ray. C is more than 8 units away, so the shorter ray misses it.
    ASSERT_TRUE(Physics::Raycast(origin, engine::vec3::forward, hit, 30.0f,
                                 Layers::Bit(physicstest::kTriggerLayerC)));
    EXPECT_EQ(hit.collider, course.triggerC->GetComponent<Collider>());
    EXPECT_FALSE(Physics::Raycast(origin, engine::vec3::forward, hit, 8.0f,
                                  Layers::Bit(physicstest::kTriggerLayerC)));

    std::array<Collider*, 8> found{};
    const Vector3 between{Course::kTriggerLane, 3.5f, 7.5f};     // clear of the ground
    EXPECT_EQ(Physics::OverlapSphere(between, 3.0f, found), 2);  // A and B, not C
    EXPECT_EQ(
        Physics::OverlapSphere(between, 3.0f, found, Layers::Bit(physicstest::kTriggerLayerB)), 1);
    EXPECT_EQ(found[0], course.triggerB->GetComponent<Collider>());

    // A layer change counts from the next query on.
    course.triggerB->SetLayer(physicstest::kTriggerLayerC);
    EXPECT_EQ(
        Physics::OverlapSphere(between, 3.0f, found, Layers::Bit(physicstest::kTriggerLayerB)), 0);
}

TEST_F(QueryTest, OverlapSphereListsTouchingCollidersInTheOrderTheyCameIn) {
    std::array<Collider*, 8> found{};
    const Vector3 center{Course::kTriggerLane, 0.5f, 5.0f};  // in A, on the ground
    // The sphere reaches down to y = -0.1 and so touches the ground too. Its centre is inside A,
    // so sorting by distance would put A first; the ground comes first because it joined the world
    // earlier.
    ASSERT_EQ(Physics::OverlapSphere(center, 0.6f, found), 2);
    EXPECT_EQ(found[0], course.ground->GetComponent<Collider>());
    EXPECT_EQ(found[1], course.triggerA->GetComponent<Collider>());
    EXPECT_EQ(
        Physics::OverlapSphere(center, 0.6f, found, engine::kAllLayers, TriggerInteraction::Ignore),
        1);
    // A sphere just clear of a box's face does not touch it, a hair bigger does.
    EXPECT_EQ(
        Physics::OverlapSphere({Course::kTriggerLane, 1.5f, 3.9f}, 0.59f, found, Layers::Bit(8)),
        0);
    // A's face at z = 4.5 is 0.6 from the centre at z = 3.9, so radius 0.59 falls short and 0.61
    // reaches it.
    EXPECT_EQ(
        Physics::OverlapSphere({Course::kTriggerLane, 1.5f, 3.9f}, 0.61f, found, Layers::Bit(8)),
        1);
    // A buffer too small keeps the first ones.
    std::array<Collider*, 1> one{};
    // The return value counts what was written, not what was touched: two colliders touch, one
    // fits, 1 comes back.
    EXPECT_EQ(Physics::OverlapSphere(center, 0.6f, one), 1);
    EXPECT_EQ(one[0], course.ground->GetComponent<Collider>());
    EXPECT_TRUE(Physics::CheckSphere(center, 0.6f, Layers::Bit(8)));
    EXPECT_FALSE(Physics::CheckSphere({Course::kTriggerLane, 10, 5}, 0.6f));
}

TEST_F(QueryTest, BatchedRaysGiveTheSameAnswersAsSingleRays) {
    physicstest::Character runner(world, {Course::kLowStepLane, 0.0f, 0});
    world.PhysicsSteps(2);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-10.0f, 120.0f), y(-1.0f, 8.0f), z(-15.0f, 30.0f),
        d(-1.0f, 1.0f);
    std::vector<engine::RaycastCommand> commands(400);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        commands[i].from = {x(random), y(random), z(random)};
        commands[i].direction = {d(random), d(random), d(random)};
        // Lengths cycle through 5, 18.3, 31.7 and 45. Together with the mask's cycle of 5 and the
        // trigger setting's cycle of 3 the pattern repeats after 60 rays, so 400 rays meet each
        // combination at least 6 times.
        commands[i].distance = 5.0f + 40.0f * (i % 4) / 3.0f;
        commands[i].layerMask =
            i % 5 == 0 ? Layers::Bit(physicstest::kGroundLayer) : engine::kAllLayers;
        commands[i].triggers =
            i % 3 == 0 ? TriggerInteraction::Ignore : TriggerInteraction::UseGlobal;
    }
    std::vector<RaycastHit> batch(commands.size());
    Physics::RaycastBatch(commands, batch);
    int hits = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const engine::RaycastCommand& c = commands[i];
        RaycastHit single;
        const bool hit =
            Physics::Raycast(c.from, c.direction, single, c.distance, c.layerMask, c.triggers);
        ASSERT_EQ(hit, batch[i].collider != nullptr) << i;
        EXPECT_EQ(single.collider, batch[i].collider) << i;
        // Compared exactly and for misses too, so both paths must compute alike and leave the same
        // values when nothing is hit.
        EXPECT_EQ(single.distance, batch[i].distance) << i;
        EXPECT_EQ(single.point, batch[i].point) << i;
        EXPECT_EQ(single.normal, batch[i].normal) << i;
        hits += hit;
    }
    EXPECT_GT(hits, 100);  // the rays do meet the course
}

TEST_F(QueryTest, CollidersMovedThroughTheirTransformsArePickedUpAtTheNextStep) {
    engine::Object& crate = physicstest::Box(world, "Crate", {-20, 0.5f, 0}, {1, 1, 1});
    world.PhysicsSteps(1);
    crate.transform().SetPosition({-20, 0.5f, 10});
    world.PhysicsSteps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-20, 0.5f, 5}, engine::vec3::forward, hit, 10.0f));
    EXPECT_EQ(hit.gameObject(), &crate);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    // Moved by its parent, as a tween or a carrying platform does.
    engine::Object& holder = world.Create("Holder");
    crate.transform().SetParent(&holder.transform());
    // Only the parent's transform is set, yet the crate goes along to z = 15. Its near face is
    // then at 14.5, which is 9.5 from the ray's start.
    holder.transform().SetPosition({0, 0, 5});
    world.PhysicsSteps(1);
    ASSERT_TRUE(Physics::Raycast({-20, 0.5f, 5}, engine::vec3::forward, hit, 20.0f));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

    // SyncTransforms does not wait for the step.
    holder.transform().SetPosition({0, 0, 0});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({-20, 0.5f, 5}, engine::vec3::forward, hit, 20.0f));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(QueryTest, SwitchingAColliderOffTakesItOutOfQueriesAtOnce) {
    const Vector3 origin{Course::kWallLane, 1.0f, 0};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, engine::vec3::forward, hit, 10.0f));
    EXPECT_EQ(hit.gameObject(), course.wall);
    course.wall->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(origin, engine::vec3::forward, hit, 10.0f));
    course.wall->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(origin, engine::vec3::forward, hit, 10.0f));
    course.wall->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(origin, engine::vec3::forward, hit, 10.0f));
    // Switched on again first, so that the last miss can only come from the destruction.
    course.wall->GetComponent<Collider>()->SetEnabled(true);
    engine::Object::Destroy(course.wall);
    world.Frames(1);
    EXPECT_FALSE(Physics::Raycast(origin, engine::vec3::forward, hit, 10.0f));
}

TEST_F(QueryTest, BadQueryArgumentsMissQuietly) {
    RaycastHit hit;
    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}, hit, 10.0f));
    EXPECT_FALSE(Physics::Raycast({nan, 1, 0}, {0, -1, 0}, hit, 10.0f));
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, hit, -1.0f));
    // The same hit went through all three failed casts, so none of them may have put a collider in
    // it.
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, hit));  // endless ray
    std::array<Collider*, 4> found{};
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, nan, found), 0);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, -1.0f, found), 0);
}

TEST_F(QueryTest, MeshFloorsCarryControllersAndAnswerOverlaps) {
    engine::Object& floor = world.Create("MeshFloor");
    floor.transform().SetPosition({-40, 5, 0});
    floor.transform().SetLocalScale({2, 1, 2});  // 8 x 8
    floor.AddComponent<engine::MeshCollider>()->SetMesh(FloorMesh());
    physicstest::Character c(world, {-40, 6, 0});
    // The floor spans x = -44 to -36. At 2 units a second the character gets from x = -40 to about
    // -38, still well on it.
    c.walker->velocity = {2, 0, 0};
    world.Seconds(1.0f);
    EXPECT_TRUE(c.controller->isGrounded());
    EXPECT_NEAR(c.feet().y, 5.0f + c.controller->skinWidth(), 0.01f);
    std::array<Collider*, 4> found{};
    // The mesh is a thin sheet at y = 5: a radius of 0.3 reaches it from y = 5.2 but not from 5.4.
    // The last sphere is 0.5 past the edge at x = -44.
    EXPECT_EQ(
        Physics::OverlapSphere({-43.5f, 5.2f, 3.5f}, 0.3f, found, Layers::Bit(Layers::Default)), 1);
    EXPECT_EQ(
        Physics::OverlapSphere({-43.5f, 5.4f, 3.5f}, 0.3f, found, Layers::Bit(Layers::Default)), 0);
    EXPECT_EQ(
        Physics::OverlapSphere({-44.5f, 5.0f, 0.0f}, 0.3f, found, Layers::Bit(Layers::Default)), 0);
}

}  // namespace
