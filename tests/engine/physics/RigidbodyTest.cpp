/*
 * Checks how rigid bodies move and how they work with colliders, transforms and a character
 * controller. Most tests put a ball or a box into a fresh world, set its velocity, forces or
 * constraints, run fixed steps of 0.02 s and compare the pose with hand-worked numbers. Velocity
 * setters and impulses show at once, while forces and requested moves take effect in the next
 * step, so the number of steps between a call and its check matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestCourse.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;
using physicstest::Course;
using physicstest::Recorder;

class RigidbodyTest : public ::testing::Test {
protected:
    Rigidbody& Ball(Vector3 at, float radius = 0.5f, const std::string& name = "Ball") {
        engine::Object& o = world.Create(name);
        o.transform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>()->SetRadius(radius);
        // The body is added last, to an object that already has its place and its shape. The
        // object owns it, so the reference must not be used after the ball is destroyed.
        return *o.AddComponent<Rigidbody>();
    }

    engine::testing::TestWorld world;
    Course course{world};
};

TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheGround) {
    Rigidbody& ball = Ball({-20, 10.5f, 0});
    world.PhysicsSteps(25);
    // Stepped integration: after n steps of dt, the drop is g dt^2 n (n + 1) / 2.
    const float dt = 0.02f;
    // Velocity is updated before position, so the drop is 9.81 x 0.0004 x 325 = 1.275, where the
    // continuous formula g t^2 / 2 gives 1.226. The tolerance of 0.02 is tight enough to tell the
    // two apart.
    EXPECT_NEAR(ball.transform().position().y, 10.5f - 9.81f * dt * dt * 25 * 26 / 2, 0.02f);
    EXPECT_NEAR(ball.velocity().y, -9.81f * 0.5f, 0.05f);
    world.Seconds(3.0f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(engine::Magnitude(ball.velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, WithoutGravityItKeepsItsVelocity) {
    Rigidbody& ball = Ball({-20, 5, 0});
    ball.SetUseGravity(false);
    ball.SetVelocity({1, 0, 0});
    world.PhysicsSteps(50);
    EXPECT_NEAR(ball.transform().position().x, -19.0f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);
    ball.SetUseGravity(true);
    world.PhysicsSteps(10);
    EXPECT_LT(ball.transform().position().y, 5.0f);
}

struct ForceCase {
    ForceMode mode;
    bool atOnce;          // applied before the step
    float expectedSpeed;  // for 10 units on a body of mass 2, after one step of 0.02 s
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// The mass of 2 separates the modes that divide by mass from those that do not: Force gives 10 / 2
// x 0.02 = 0.1 and Acceleration 0.2, Impulse gives 5 and VelocityChange 10. The first check,
// before any step, tells the immediate modes from the ones that wait.
TEST_P(ForceModeTest, EachModeChangesVelocityByItsRule) {
    const ForceCase& p = GetParam();
    Rigidbody& ball = Ball({-20, 5, 0});
    ball.SetUseGravity(false);
    ball.SetMass(2.0f);
    ball.AddForce({10, 0, 0}, p.mode);
    EXPECT_NEAR(ball.velocity().x, p.atOnce ? p.expectedSpeed : 0.0f, 1e-4f);
    world.PhysicsSteps(1);
    EXPECT_NEAR(ball.velocity().x, p.expectedSpeed, 1e-4f);
    world.PhysicsSteps(1);
    // A force that was not cleared after its step would double the speed here, from 0.1 to 0.2 in
    // the Force case.
    EXPECT_NEAR(ball.velocity().x, p.expectedSpeed, 1e-4f);  // forces last one step
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, false, 10.0f / 2 * 0.02f},
                                           ForceCase{ForceMode::Acceleration, false, 10.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, true, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, true, 10.0f}));

TEST_F(RigidbodyTest, FrozenPositionAxesDoNotMove) {
    Rigidbody& ball = Ball({-20, 5, 0});
    ball.SetConstraints(RigidbodyConstraints::FreezePositionX |
                        RigidbodyConstraints::FreezePositionZ);
    ball.SetVelocity({5, 0, 5});
    ball.AddForce({0, 0, 10}, ForceMode::VelocityChange);
    world.PhysicsSteps(20);
    EXPECT_NEAR(ball.transform().position().x, -20.0f, 1e-5f);
    EXPECT_NEAR(ball.transform().position().z, 0.0f, 1e-5f);
    EXPECT_LT(ball.transform().position().y, 5.0f);
    // The frozen axis drops the velocity it was given, so the 5 set above must read as 0, not just
    // fail to move the ball.
    EXPECT_EQ(ball.velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsABoxUprightOnASlope) {
    // The return type is spelled out because a lambda would otherwise return the object by value.
    // The two boxes are 1 wide with centres 2 apart, so they start with a gap between them.
    auto drop = [&](const std::string& name, float x, bool freeze) -> engine::Object& {
        engine::Object& o =
            physicstest::Box(world, name, {Course::kGentleLane + x, 4.5f, 10}, {1, 1, 1});
        auto* body = o.AddComponent<Rigidbody>();
        if (freeze) body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        return o;
    };
    engine::Object& free = drop("Free", -1.0f, false);
    engine::Object& upright = drop("Upright", 1.0f, true);
    world.Seconds(1.5f);
    EXPECT_GT(engine::Angle(free.transform().rotation(), engine::IdentityRotation()), 10.0f);
    EXPECT_LT(engine::Angle(upright.transform().rotation(), engine::IdentityRotation()), 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowMovePositionAndIgnoreGravityAndForces) {
    Rigidbody& body = *course.platformBody;
    const Vector3 start = body.transform().position();
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    world.PhysicsSteps(10);
    EXPECT_EQ(body.transform().position(), start);
    body.MovePosition(start + Vector3(0, 0, 0.1f));
    world.PhysicsSteps(1);
    EXPECT_NEAR(body.transform().position().z, start.z + 0.1f, 1e-5f);
    // The velocity comes from the distance covered in the step: 0.1 in 0.02 s is 5 units a second.
    EXPECT_NEAR(body.velocity().z, 0.1f / 0.02f, 1e-3f);  // it travelled, it did not jump
    body.MoveRotation(engine::Euler(0, 90, 0));
    world.PhysicsSteps(1);
    EXPECT_LT(engine::Angle(body.transform().rotation(), engine::Euler(0, 90, 0)), 0.01f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody& ball = Ball({-20, 5, 0});
    ball.SetUseGravity(false);
    ball.SetVelocity({0, 0, 2});
    world.PhysicsSteps(5);
    ball.transform().SetPosition({-30, 8, 0});
    world.PhysicsSteps(1);
    EXPECT_NEAR(ball.transform().position().x, -30.0f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 8.0f, 1e-4f);
    // Placed at z = 0, the ball moves on by 2 x 0.02 = 0.04 in the step. The jump itself must not
    // be turned into velocity.
    EXPECT_NEAR(ball.transform().position().z, 0.04f, 1e-4f);
    EXPECT_NEAR(ball.velocity().z, 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheBodyAndCountAsAttached) {
    Rigidbody& ball = Ball({-20, 5, 0});
    engine::Object& hand = world.Create("Hand", &ball.transform());
    hand.transform().SetLocalPosition({1, 0, 0});
    auto* handBox = hand.AddComponent<engine::BoxCollider>();
    handBox->SetSize({0.2f, 0.2f, 0.2f});
    handBox->SetIsTrigger(true);
    EXPECT_EQ(handBox->attachedRigidbody(), &ball);
    world.Seconds(2.0f);
    engine::RaycastHit hit;
    // The ball's side ends at x = -19.5, so a ray at x = -19 passes it and can meet only the hand
    // before the ground. With the ball at rest at y = 0.5, the top of the 0.2 box is at 0.6. The
    // hand is a trigger, which rays hit by default.
    ASSERT_TRUE(engine::Physics::Raycast({-19, 3, 0}, engine::vec3::down, hit, 5.0f,
                                         engine::Layers::Bit(engine::Layers::Default)));
    EXPECT_EQ(hit.collider, handBox);
    EXPECT_NEAR(hit.point.y, 0.6f, 0.06f);  // the hand hangs beside the resting ball
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesAStillColliderAndKeepsTheVelocityForLater) {
    Rigidbody& ball = Ball({-20, 5, 0});
    ball.SetUseGravity(false);
    ball.SetVelocity({0, 0, 3});
    world.PhysicsSteps(2);
    ball.SetEnabled(false);
    const Vector3 at = ball.transform().position();
    EXPECT_EQ(ball.GetComponent<engine::SphereCollider>()->attachedRigidbody(), nullptr);
    world.PhysicsSteps(10);
    EXPECT_EQ(ball.transform().position(), at);
    EXPECT_NEAR(ball.velocity().z, 3.0f, 1e-4f);
    ball.SetEnabled(true);
    world.PhysicsSteps(10);
    // Ten steps at the kept speed of 3 cover 3 x 0.2 = 0.6. The ten steps spent disabled must add
    // nothing.
    EXPECT_NEAR(ball.transform().position().z, at.z + 0.6f, 1e-3f);
}

TEST_F(RigidbodyTest, AFrozenBodyRidesItsControllerAndFliesWhenReleased) {
    // A racer: body with every axis frozen, its capsule, and the controller that walks it.
    engine::Object& racer = world.Create("Racer");
    racer.transform().SetPosition({-20, 0, 0});
    auto* capsule = racer.AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    auto* body = racer.AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
    auto* controller = racer.AddComponent<engine::CharacterController>();
    controller->SetCenter({0, 1, 0});
    for (int i = 0; i < 50; ++i) {
        // The downward part keeps the controller pressed to the ground, which isGrounded below
        // relies on. Fifty moves of 0.1 add up to z = 5, and only if the racer's own capsule,
        // which overlaps the controller, does not block it.
        controller->Move({0, -0.1f, 0.1f});
        world.PhysicsSteps(1);
    }
    EXPECT_NEAR(racer.transform().position().z, 5.0f, 0.01f);  // not held back by its own body
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_EQ(capsule->attachedRigidbody(), body);

    body->SetConstraints(RigidbodyConstraints::None);
    // The constraints must be lifted first, since frozen axes do not take up motion. No more Move
    // calls follow, so what happens next is the body's own flight.
    body->AddForce({0, 400, 400});
    world.PhysicsSteps(5);
    EXPECT_GT(racer.transform().position().y, 0.5f);
    EXPECT_GT(racer.transform().position().z, 5.2f);
}

TEST_F(RigidbodyTest, ABodyWithoutAColliderStillFalls) {
    engine::Object& o = world.Create("Loose");
    o.transform().SetPosition({-20, 5, 0});
    Rigidbody* body = o.AddComponent<Rigidbody>();
    world.PhysicsSteps(10);
    EXPECT_LT(o.transform().position().y, 5.0f);
    EXPECT_LT(body->velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, NonFiniteNumbersAreRefusedAndABrokenPoseIsNotTaken) {
    Rigidbody& ball = Ball({-20, 5, 0});
    const float inf = std::numeric_limits<float>::infinity();
    ball.AddForce({inf, 0, 0});
    ball.SetVelocity({0, std::nanf(""), 0});
    ball.MovePosition({0, inf, 0});
    world.PhysicsSteps(5);
    EXPECT_TRUE(world.Logged("non-finite"));
    EXPECT_TRUE(std::isfinite(ball.transform().position().x));
    EXPECT_LT(ball.transform().position().y, 5.0f);  // still falling as before

    // A collider placed at a non-finite point keeps its last pose; the rest carries on.
    engine::Object& crate = physicstest::Box(world, "Crate", {-25, 0.5f, 0}, {1, 1, 1});
    world.PhysicsSteps(1);
    // The transform itself now holds the NaN, while physics keeps the crate at its last good pose.
    // That is why the ray below, cast at the old x = -25, must still find it.
    crate.transform().SetPosition({std::nanf(""), 0.5f, 0});
    world.PhysicsSteps(2);
    EXPECT_TRUE(world.Logged("non-finite pose"));
    engine::RaycastHit hit;
    EXPECT_TRUE(engine::Physics::Raycast({-25, 5, 0}, engine::vec3::down, hit, 10.0f));
    EXPECT_EQ(hit.gameObject(), &crate);
}

}  // namespace
