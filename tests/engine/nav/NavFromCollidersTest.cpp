// A scene's navigation baked from its colliders: the walkable layer only, walls cut out.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
void Box(TestWorld& world, const char* name, Vector3 at, Vector3 size, int layer) {
    Object& o = world.Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>()->SetSize(size);
}
}  // namespace

TEST(NavigationFromColliders, BakesTheWalkableLayerAndWalksAroundAWall) {
    TestWorld world;
    constexpr int kGround = 8, kDecor = 9;
    Box(world, "floor", {0, -0.5f, 0}, {20, 1, 20}, kGround);
    Box(world, "wall", {0, 1.5f, 0}, {14, 3, 1}, kGround);
    Box(world, "floating decor", {0, 6, 0}, {40, 0.2f, 40}, kDecor);  // not on the walkable mask
    world.Frames(1);  // colliders enter the world at the next step

    Navigation& nav = world.engine().GetSubsystem<Navigation>();
    ASSERT_TRUE(nav.BakeScene(Layers::Bit(kGround)));
    Vector3 onMesh;
    ASSERT_EQ(nav.FindNearestPoint({0, 0, -5}, onMesh), NavStatus::Ok);
    EXPECT_NEAR(onMesh.y, 0.0f, 0.3f);  // on the floor, not on the decor above

    Object& walker = world.Create("walker");
    walker.transform().SetPosition({0, 0, -5});
    auto* agent = walker.AddComponent<NavMeshAgent>();
    agent->speed = 5;
    agent->stoppingDistance = 0.3f;
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_GT(agent->remainingDistance(), 12.0f);  // around the wall, not through it
    ASSERT_TRUE(world.FramesUntil([&] { return agent->remainingDistance() <= 0.31f; }, 60 * 20));
    EXPECT_NEAR(walker.transform().position().z, 5.0f, 0.5f);

    EXPECT_FALSE(nav.BakeScene(0));  // nothing chosen: nothing to bake, reported
}
