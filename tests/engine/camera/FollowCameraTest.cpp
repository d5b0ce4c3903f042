#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollisionExtension.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/camera/ExpectVector.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

struct FollowFixture : ::testing::Test {
    TestWorld world{{.frameLength = 0.05f}};
    Transform* target = nullptr;
    CameraBrain* brain = nullptr;

    void SetUp() override {
        target = &world.Create("pivot").transform();
        target->SetPosition({1.0f, 2.0f, 3.0f});
        target->SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +X
        brain = world.Create("camera").AddComponent<CameraBrain>();
    }
    VirtualCamera* MakeVirtual(const char* name, int priority, float distance) {
        auto* v = world.Create(name).AddComponent<VirtualCamera>();
        v->priority = priority;
        v->follow = target;
        v->cameraDistance = distance;
        return v;
    }
    Transform& cam() { return brain->transform(); }
};

TEST_F(FollowFixture, KeepsItsDistanceBehindTheTarget) {
    MakeVirtual("follow", 10, 4.0f);
    world.Frames(1);
    ExpectNear(cam().position(), {-3.0f, 2.0f, 3.0f});
    ExpectNear(cam().forward(), target->forward());

    // The target walks and turns; the camera stays 4 behind it, looking its way.
    target->SetPosition({5.0f, 2.0f, -1.0f});
    target->SetEulerAngles({30.0f, 180.0f, 0.0f});
    world.Frames(1);
    EXPECT_NEAR(Distance(cam().position(), target->position()), 4.0f, 1e-4f);
    ExpectNear(cam().position(), target->position() - target->forward() * 4.0f);
    ExpectNear(cam().forward(), target->forward());
}

TEST_F(FollowFixture, ShoulderAndArmAreInTheTargetsAxes) {
    VirtualCamera* v = MakeVirtual("follow", 10, 2.0f);
    v->shoulderOffset = {0.5f, 0.0f, 0.0f};
    v->verticalArmLength = 1.0f;
    world.Frames(1);
    // Facing +X: the target's right is -Z.
    ExpectNear(cam().position(), Vector3(1.0f, 2.0f, 3.0f) + Vector3(0, 0, -0.5f) +
                                     Vector3(0, 1, 0) + Vector3(-2.0f, 0, 0));
}

TEST_F(FollowFixture, LookAtAimsTheCameraAtItsTarget) {
    VirtualCamera* v = MakeVirtual("follow", 10, 4.0f);
    Transform& head = world.Create("head").transform();
    head.SetPosition({1.0f, 5.0f, 3.0f});
    v->lookAt = &head;
    world.Frames(1);
    ExpectNear(cam().forward(), Normalized(head.position() - cam().position()));
}

TEST_F(FollowFixture, DampingLagsThenCatchesUp) {
    VirtualCamera* v = MakeVirtual("follow", 10, 4.0f);
    v->damping = {0.2f, 0.2f, 0.2f};
    world.Frames(1);
    ExpectNear(cam().position(), {-3.0f, 2.0f, 3.0f});  // the first frame snaps

    target->SetPosition({11.0f, 2.0f, 3.0f});
    world.Frames(1);
    float lag = Distance(cam().position(), Vector3(7.0f, 2.0f, 3.0f));
    EXPECT_GT(lag, 1.0f);
    EXPECT_LT(lag, 10.0f);
    world.Seconds(3.0f);
    ExpectNear(cam().position(), {7.0f, 2.0f, 3.0f}, 1e-3f);

    // A warp asks for a snap instead of a long swoop.
    target->SetPosition({100.0f, 2.0f, 3.0f});
    v->SnapToTarget();
    world.Frames(1);
    ExpectNear(cam().position(), {96.0f, 2.0f, 3.0f});
}

TEST_F(FollowFixture, FollowsTheLiveVirtualCameraWithTheHighestPriority) {
    VirtualCamera* low = MakeVirtual("low", 5, 2.0f);
    VirtualCamera* high = MakeVirtual("high", 20, 6.0f);
    world.Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), high);
    ExpectNear(cam().position(), {-5.0f, 2.0f, 3.0f});

    high->SetEnabled(false);
    world.Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), low);
    ExpectNear(cam().position(), {-1.0f, 2.0f, 3.0f});

    high->SetEnabled(true);
    low->priority = 30;  // priorities are read every frame
    world.Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), low);

    low->gameObject().SetActive(false);
    world.Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), high);

    // Of equal priorities, the one that went live last wins.
    low->priority = 20;
    low->gameObject().SetActive(true);
    world.Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), low);

    Object::Destroy(&low->gameObject());
    world.Frames(2);
    EXPECT_EQ(brain->activeVirtualCamera(), high);
}

TEST_F(FollowFixture, NoLiveVirtualCameraLeavesTheCameraWhereItIs) {
    VirtualCamera* v = MakeVirtual("follow", 10, 4.0f);
    world.Frames(1);
    v->SetEnabled(false);
    target->SetPosition({50.0f, 0.0f, 0.0f});
    world.Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    ExpectNear(cam().position(), {-3.0f, 2.0f, 3.0f});
}

TEST_F(FollowFixture, ADisabledBrainLeavesTheCameraToOthersAndCutsBackWhenEnabled) {
    MakeVirtual("follow", 10, 4.0f);
    brain->defaultBlend = 1.0f;
    world.Frames(1);
    brain->SetEnabled(false);
    cam().SetPosition({0.0f, 50.0f, 0.0f});  // a scripted move
    world.Frames(3);
    ExpectNear(cam().position(), {0.0f, 50.0f, 0.0f});
    brain->SetEnabled(true);
    world.Frames(1);
    ExpectNear(cam().position(), {-3.0f, 2.0f, 3.0f});
}

TEST_F(FollowFixture, SwitchingBlendsOverTheDefaultBlend) {
    MakeVirtual("near", 10, 2.0f);
    VirtualCamera* far = MakeVirtual("far", 5, 10.0f);
    brain->defaultBlend = 1.0f;
    world.Frames(1);
    ExpectNear(cam().position(), {-1.0f, 2.0f, 3.0f});  // the first camera is a cut

    far->priority = 50;
    world.Seconds(0.5f);
    EXPECT_TRUE(brain->isBlending());
    float x = cam().position().x;
    EXPECT_LT(x, -1.5f);
    EXPECT_GT(x, -8.5f);
    world.Seconds(0.6f);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(cam().position(), {-9.0f, 2.0f, 3.0f});
}

// A wall: the plane x = wallX, facing the camera side. Stands in for the physics query.
struct Wall {
    float wallX = -1.0f;
    LayerMask seenMask = 0;
    int calls = 0;
    CameraRegistry::ObstacleQuery Query() {
        return [this](const Ray& ray, float radius, float maxDistance, LayerMask mask, float& hit) {
            ++calls;
            seenMask = mask;
            if (ray.direction.x >= 0.0f) return false;
            float t = (ray.origin.x - wallX) / -ray.direction.x - radius / -ray.direction.x;
            if (ray.origin.x - radius <= wallX) t = 0.0f;  // already touching
            if (t > maxDistance) return false;
            hit = t;
            return true;
        };
    }
};

TEST_F(FollowFixture, CollisionPullsTheCameraInFrontOfAWall) {
    VirtualCamera* v = MakeVirtual("follow", 10, 4.0f);
    auto* collision = v->gameObject().AddComponent<CameraCollisionExtension>();
    collision->cameraRadius = 0.25f;
    collision->collideAgainst = Layers::Bit(3);
    Wall wall;
    collision->obstacleQuery = wall.Query();
    world.Frames(1);
    // The target stands at x = 1 facing +X; the wall at x = -1 is 2 behind it.
    EXPECT_TRUE(collision->isCorrecting());
    ExpectNear(cam().position(), {-0.75f, 2.0f, 3.0f});
    EXPECT_EQ(wall.seenMask, Layers::Bit(3));

    // The wall right behind the target: the camera comes in to the target, never past it.
    wall.wallX = 1.1f;
    world.Frames(1);
    ExpectNear(cam().position(), {1.0f, 2.0f, 3.0f});

    // The wall well out of reach: the full distance again.
    wall.wallX = -20.0f;
    world.Frames(1);
    EXPECT_FALSE(collision->isCorrecting());
    ExpectNear(cam().position(), {-3.0f, 2.0f, 3.0f});

    // Switched off, the camera goes through.
    wall.wallX = -1.0f;
    collision->SetEnabled(false);
    world.Frames(1);
    ExpectNear(cam().position(), {-3.0f, 2.0f, 3.0f});
}

TEST_F(FollowFixture, CollisionKeepsAShoulderOutOfTheWall) {
    VirtualCamera* v = MakeVirtual("follow", 10, 4.0f);
    v->shoulderOffset = {0.0f, 0.0f, -2.0f};  // the arm reaches back, towards the wall
    auto* collision = v->gameObject().AddComponent<CameraCollisionExtension>();
    collision->cameraRadius = 0.0f;
    Wall wall;
    wall.wallX = 0.5f;
    collision->obstacleQuery = wall.Query();
    world.Frames(1);
    // Target at x = 1: the arm stops at the wall, and so does the camera behind it.
    ExpectNear(cam().position(), {0.5f, 2.0f, 3.0f});
}

TEST_F(FollowFixture, CollisionEasesBackOutButNotAZoom) {
    VirtualCamera* v = MakeVirtual("follow", 10, 4.0f);
    auto* collision = v->gameObject().AddComponent<CameraCollisionExtension>();
    collision->cameraRadius = 0.0f;
    collision->dampingFromCollision = 0.3f;
    Wall wall;
    collision->obstacleQuery = wall.Query();
    world.Frames(1);
    ExpectNear(cam().position(), {-1.0f, 2.0f, 3.0f});  // 2 back, at once

    wall.wallX = -20.0f;
    world.Frames(1);
    float x = cam().position().x;
    EXPECT_LT(x, -1.0f);
    EXPECT_GT(x, -3.0f);  // easing out
    world.Seconds(3.0f);
    ExpectNear(cam().position(), {-3.0f, 2.0f, 3.0f});

    // Zooming out with a clear view follows the distance at once.
    v->cameraDistance = 6.0f;
    world.Frames(1);
    ExpectNear(cam().position(), {-5.0f, 2.0f, 3.0f});
}

TEST_F(FollowFixture, CollisionWithoutAQueryWarnsOnceAndIgnoresObstacles) {
    VirtualCamera* v = MakeVirtual("follow", 10, 4.0f);
    world.engine().GetSubsystem<CameraRegistry>().obstacleQuery = nullptr;
    v->gameObject().AddComponent<CameraCollisionExtension>();
    world.Frames(3);
    ExpectNear(cam().position(), {-3.0f, 2.0f, 3.0f});
    int warnings = 0;
    for (const auto& line : world.logLines())
        warnings += line.find("no obstacle query") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(FollowFixture, TheRegistrysQueryServesExtensionsWithoutTheirOwn) {
    VirtualCamera* v = MakeVirtual("follow", 10, 4.0f);
    Wall wall;
    world.engine().GetSubsystem<CameraRegistry>().obstacleQuery = wall.Query();
    v->gameObject().AddComponent<CameraCollisionExtension>()->cameraRadius = 0.0f;
    world.Frames(1);
    EXPECT_GT(wall.calls, 0);
    ExpectNear(cam().position(), {-1.0f, 2.0f, 3.0f});
}

}  // namespace
