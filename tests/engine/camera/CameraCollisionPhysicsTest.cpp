#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollisionExtension.h"
#include "engine/camera/ExpectVector.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// A player pivot at the origin facing +Z, a follow camera 5 back, and a wall between.
struct PhysicsCollisionFixture : ::testing::Test {
    TestWorld world;
    Transform* pivot = nullptr;
    VirtualCamera* rig = nullptr;
    CameraCollisionExtension* collision = nullptr;
    CameraBrain* brain = nullptr;
    Object* wall = nullptr;

    void SetUp() override {
        Layers::Define(8, "Player");
        Object& player = world.Create("player");
        player.SetLayer(8);
        player.AddComponent<SphereCollider>();  // the rig starts inside the player's own body
        pivot = &world.Create("pivot", &player.transform()).transform();
        pivot->SetLocalPosition({0.0f, 1.0f, 0.0f});

        rig = world.Create("follow").AddComponent<VirtualCamera>();
        rig->follow = pivot;
        rig->cameraDistance = 5.0f;
        collision = rig->gameObject().AddComponent<CameraCollisionExtension>();
        collision->cameraRadius = 0.2f;
        collision->collideAgainst =
            kAllLayers;  // even the player's layer: the ray starts inside it

        wall = &world.Create("wall");
        wall->transform().SetPosition({0.0f, 1.0f, -3.0f});
        wall->AddComponent<BoxCollider>()->SetSize({10.0f, 10.0f, 1.0f});  // front face at z = -2.5

        brain = world.Create("camera").AddComponent<CameraBrain>();
    }
    Vector3 cam() { return brain->transform().position(); }
};

TEST_F(PhysicsCollisionFixture, PullsTheCameraInFrontOfTheWall) {
    world.PhysicsSteps(2);
    EXPECT_TRUE(collision->isCorrecting());
    ExpectNear(cam(), {0.0f, 1.0f, -2.3f}, 1e-3f);

    // Wall gone, full distance.
    wall->SetActive(false);
    world.PhysicsSteps(2);
    ExpectNear(cam(), {0.0f, 1.0f, -5.0f}, 1e-3f);
}

TEST_F(PhysicsCollisionFixture, NeverPastTheTarget) {
    // The wall right against the pivot: the camera comes to the pivot and stops there.
    wall->transform().SetPosition({0.0f, 1.0f, -0.6f});
    world.PhysicsSteps(2);
    Vector3 p = cam();
    EXPECT_LE(p.z, 0.0f + 1e-4f);
    EXPECT_GE(p.z, -0.1f);
}

TEST_F(PhysicsCollisionFixture, ATriggerOrAnotherLayerDoesNotPullItIn) {
    wall->GetComponent<BoxCollider>()->SetIsTrigger(true);
    world.PhysicsSteps(2);
    ExpectNear(cam(), {0.0f, 1.0f, -5.0f}, 1e-3f);

    wall->GetComponent<BoxCollider>()->SetIsTrigger(false);
    wall->SetLayer(9);
    collision->collideAgainst = Layers::Bit(Layers::Default);
    world.PhysicsSteps(2);
    ExpectNear(cam(), {0.0f, 1.0f, -5.0f}, 1e-3f);
}

TEST_F(PhysicsCollisionFixture, AnEdgeBesideTheCentreRayStillCounts) {
    // A post that the centre ray misses by less than the camera's radius.
    wall->SetActive(false);
    Object& post = world.Create("post");
    post.transform().SetPosition({0.25f, 1.0f, -3.0f});
    post.AddComponent<BoxCollider>()->SetSize({0.2f, 4.0f, 0.2f});  // near side at x = 0.15
    world.PhysicsSteps(2);
    EXPECT_TRUE(collision->isCorrecting());
    EXPECT_GT(cam().z, -3.0f);
}

}  // namespace
