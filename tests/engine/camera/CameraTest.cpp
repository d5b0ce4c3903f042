#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/ExpectVector.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

struct CameraFixture : ::testing::Test {
    TestWorld world;
    Camera* camera = nullptr;
    void SetUp() override {
        world.engine().GetSubsystem<InputSystem>().SetScreenSize({1000.0f, 500.0f});
        Object& o = world.Create("camera");
        o.transform().SetPosition({3.0f, 4.0f, -5.0f});
        o.transform().SetEulerAngles({20.0f, 30.0f, 0.0f});
        camera = o.AddComponent<Camera>();
    }
};

TEST_F(CameraFixture, RayThroughTheScreenCentreGoesAlongForward) {
    Ray ray = camera->ScreenPointToRay(Vector2(500.0f, 250.0f));
    ExpectNear(ray.direction, camera->transform().forward());
    // It starts on the near plane.
    ExpectNear(ray.origin, camera->transform().position() +
                               camera->transform().forward() * camera->nearClipPlane);
    ExpectNear(camera->ViewportPointToRay({0.5f, 0.5f}).direction, camera->transform().forward());
}

TEST_F(CameraFixture, AspectFollowsTheScreenUnlessSet) {
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    world.engine().GetSubsystem<InputSystem>().SetScreenSize({600.0f, 800.0f});
    EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
    camera->SetAspect(1.5f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.5f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
}

TEST_F(CameraFixture, ViewportCornersSpanTheFieldOfView) {
    // A point on the top-right edge of the view frustum lands on the top-right corner.
    const float depth = 7.0f;
    const float halfHeight = depth * std::tan(30.0f * kDeg2Rad);  // fov 60
    Vector3 local(halfHeight * 2.0f, halfHeight, depth);          // aspect 2
    Vector3 world = camera->transform().TransformPoint(local);
    Vector3 viewport = camera->WorldToViewportPoint(world);
    ExpectNear(viewport, {1.0f, 1.0f, depth});
    ExpectNear(camera->WorldToScreenPoint(world), {1000.0f, 500.0f, depth}, 1e-2f);

    Ray corner = camera->ViewportPointToRay({0.0f, 0.0f});
    ExpectNear(corner.direction, Normalized(camera->transform().TransformDirection(
                                     {-halfHeight * 2.0f, -halfHeight, depth})));
}

TEST_F(CameraFixture, WorldToScreenAndBackLandsOnTheSamePoint) {
    const Vector3 points[] = {
        {3.0f, 4.0f, 5.0f}, {10.0f, 0.0f, 20.0f}, {-2.0f, 9.0f, 3.0f}, {8.0f, 6.0f, 0.0f}};
    for (const Vector3& p : points) {
        Vector3 screen = camera->WorldToScreenPoint(p);
        ASSERT_GT(screen.z, 0.0f) << "in front of the camera";
        Ray ray = camera->ScreenPointToRay(screen);
        // Depth is along forward, so the ray meets the point at depth / cos(angle to forward).
        float along = glm::dot(p - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), p, 1e-3f);
        EXPECT_NEAR(screen.z,
                    glm::dot(p - camera->transform().position(), camera->transform().forward()),
                    1e-4f);
    }
}

TEST_F(CameraFixture, PointsBehindTheCameraHaveNegativeDepth) {
    Vector3 behind = camera->transform().position() - camera->transform().forward() * 3.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint(behind).z, -3.0f, 1e-4f);
    // In the camera's own plane there is no projection, but no division by zero either.
    Vector3 beside = camera->transform().position() + camera->transform().right();
    Vector3 s = camera->WorldToScreenPoint(beside);
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST(CameraMain, PrefersTheTaggedCameraThenTheFirstEnabled) {
    TestWorld world;
    EXPECT_EQ(Camera::main(), nullptr);

    Object& first = world.Create("first");
    Camera* a = first.AddComponent<Camera>();
    Object& second = world.Create("second");
    Camera* b = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);

    second.tag = "MainCamera";
    EXPECT_EQ(Camera::main(), b);

    second.SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    // Toggling does not change which counts as first.
    a->SetEnabled(false);
    second.SetActive(true);
    second.tag = "Untagged";
    a->SetEnabled(true);
    EXPECT_EQ(Camera::main(), a);

    Object::Destroy(&first);
    world.Frames(1);
    EXPECT_EQ(Camera::main(), b);
}

}  // namespace
