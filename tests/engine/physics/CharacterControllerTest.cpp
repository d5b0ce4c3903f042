/*
 * Drives a character controller through a physics course of steps, slopes, walls, thin pieces and
 * a moving platform. Characters are placed in lanes set apart by x and mostly walk towards +Z,
 * where the obstacles begin at kStepZ. The walker moves its character during physics steps; tests
 * that call Move themselves switch it off first, so that no second motion mixes in. Results are
 * read from the feet position, the collision flags and the achieved velocity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestCourse.h"

namespace {

using engine::CollisionFlags;
using engine::Vector3;
using physicstest::Character;
using physicstest::Course;

class CharacterControllerTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    // Declared after the world because it is built from it; members are constructed in this order.
    Course course{world};
};

TEST_F(CharacterControllerTest, GroundedOnTheFloorAirborneWhileFallingAndGroundedAgainOnLanding) {
    Character c(world, {Course::kLowStepLane, 0.05f, -5});
    world.PhysicsSteps(5);
    EXPECT_TRUE(c.controller->isGrounded());
    // The skin keeps the capsule a hair above the floor, never in it.
    EXPECT_GT(c.feet().y, 0.0f);
    EXPECT_LE(c.feet().y, c.controller->skinWidth() + 1e-3f);

    c.object->transform().SetPosition({Course::kLowStepLane, 6.0f, -5});
    // Two steps are enough to start falling but far too few to come down from 6 units.
    world.PhysicsSteps(2);
    EXPECT_FALSE(c.controller->isGrounded());
    EXPECT_LT(c.controller->velocity().y, 0.0f);
    EXPECT_TRUE(world.FramesUntil([&] { return c.controller->isGrounded(); }, 300));
    EXPECT_NEAR(c.feet().y, c.controller->skinWidth(), 0.01f);
}

// One lane with its step height, whether the step should be climbed, and the walking speed.
struct StepCase {
    float lane;
    float top;
    bool climbed;
    float speed;
};

class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsStepsUpToTheStepOffsetOnly) {
    const StepCase& p = GetParam();
    Character c(world, {p.lane, 0.0f, 2.0f});
    c.walker->velocity = {0, 0, p.speed};
    // The time shrinks as the speed grows, so the distance asked for is 5 units in every case:
    // 1.25 s at speed 4, 0.1 s at speed 50.
    world.Seconds(5.0f / p.speed);  // far enough to be on top, not past the far end
    if (p.climbed) {
        EXPECT_GT(c.feet().z, Course::kStepZ + 1.0f);
        EXPECT_NEAR(c.feet().y, p.top + c.controller->skinWidth(), 0.02f);
        EXPECT_TRUE(c.controller->isGrounded());
    } else {
        EXPECT_LT(c.feet().z, Course::kStepZ - 0.5f + 0.01f);  // radius in front of the face
        EXPECT_NEAR(c.feet().y, c.controller->skinWidth(), 0.02f);
        // A character already resting against the face may report no side contact for its last
        // move, so having almost no forward speed is accepted too.
        EXPECT_TRUE(engine::HasFlag(c.controller->collisionFlags(), CollisionFlags::Sides) ||
                    c.controller->velocity().z < 0.1f);
    }
}

// The two heights on either side of the step offset are repeated at 12 and 50, since the limit
// must not depend on speed.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepTest,
    ::testing::Values(StepCase{Course::kLowStepLane, Course::kLowStep, true, 4},
                      StepCase{Course::kNearOffsetLane, Course::kNearOffsetStep, true, 4},
                      StepCase{Course::kPastOffsetLane, Course::kPastOffsetStep, false, 4},
                      StepCase{Course::kHighStepLane, Course::kHighStep, false, 4},
                      // at a run, the rounded capsule must not ride up a high edge
                      StepCase{Course::kNearOffsetLane, Course::kNearOffsetStep, true, 12},
                      StepCase{Course::kPastOffsetLane, Course::kPastOffsetStep, false, 12},
                      StepCase{Course::kNearOffsetLane, Course::kNearOffsetStep, true, 50},
                      StepCase{Course::kPastOffsetLane, Course::kPastOffsetStep, false, 50}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
        // gtest needs unique names of letters, digits and underscores, so the height is given in
        // whole hundredths and joined with the speed. The lane is left out: two steps of equal
        // height at equal speed would clash.
        return "Height" + std::to_string(static_cast<int>(info.param.top * 100)) + "At" +
               std::to_string(static_cast<int>(info.param.speed));
    });

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    Character c(world, {Course::kWallLane - 3, 0.0f, 3});
    c.walker->velocity = {3, 0, 3};
    // Two seconds at 3 per second is 6 units sideways, from 3 left of the lane to 3 right of it if
    // the wall takes nothing from that direction.
    world.Seconds(2.0f);
    EXPECT_LT(c.feet().z, Course::kStepZ - 0.5f + 0.01f);
    // The lower bound shows that it stayed pressed to the wall and did not bounce back.
    EXPECT_GT(c.feet().z, Course::kStepZ - 0.5f - 0.1f);
    EXPECT_GT(c.feet().x, Course::kWallLane + 2.0f);  // kept its sideways speed
    EXPECT_TRUE(engine::HasFlag(c.controller->collisionFlags(), CollisionFlags::Sides));
    EXPECT_GE(c.recorder->Count("hit", "Wall"), 1);
}

TEST_F(CharacterControllerTest, WalksUpAWalkableSlopeButNotASteepOne) {
    Character gentle(world, {Course::kGentleLane, 0.0f, 2}, "Gentle");
    Character steep(world, {Course::kSteepLane, 0.0f, 2}, "Steep");
    gentle.walker->velocity = steep.walker->velocity = {0, 0, 4};
    // The gentle walker has 12 units to go. Rising 2 units at tan(30) = 0.577 takes about 3.5 of
    // them on the slope.
    world.Seconds(3.0f);
    // 30 degrees: about tan(30) of the way up for each unit along.
    EXPECT_GT(gentle.feet().y, 2.0f);
    EXPECT_TRUE(gentle.controller->isGrounded());
    EXPECT_LT(steep.feet().y, 0.3f);
    EXPECT_LT(steep.feet().z, Course::kStepZ + 0.5f);
}

TEST_F(CharacterControllerTest, SlidesDownASlopeTooSteepToStandOn) {
    // No walking speed is set, so whatever carries it down the slope is falling turned aside by
    // the surface.
    Character c(world, {Course::kSteepLane, 5.0f, Course::kStepZ + 2.0f});
    world.Seconds(5.0f);
    EXPECT_LT(c.feet().y, 0.5f);
    EXPECT_LT(c.feet().z, Course::kStepZ + 0.5f);
}

TEST_F(CharacterControllerTest, DoesNotTunnelThroughThinPiecesAtFiftyUnitsPerSecond) {
    Character runner(world, {Course::kThinLane - 2, 0.0f, 0}, "Runner");
    // At 0.02 s per step this is a whole unit at a time, so testing only the end position of a
    // step could miss a thin wall.
    runner.walker->velocity = {0, 0, 50};
    Character faller(world, {Course::kThinLane + 2, 20.0f, -10}, "Faller");
    faller.walker->active = false;
    for (int i = 0; i < 50; ++i) {
        // One unit down per step, fifty in all: without a floor in the way it would end at 20 - 50
        // = -30.
        faller.controller->Move({0, -50.0f * 0.02f, 0});
        world.PhysicsSteps(1);
    }
    EXPECT_LT(runner.feet().z, Course::kStepZ);
    EXPECT_GT(faller.feet().y, 10.0f);
    EXPECT_TRUE(faller.controller->isGrounded());

    // One long move of 5 units does not pass through either.
    runner.walker->active = false;
    runner.object->transform().SetPosition({Course::kThinLane - 2, 0.5f, 1});
    runner.controller->Move({0, 0, 5});
    EXPECT_LT(runner.feet().z, Course::kStepZ);
}

TEST_F(CharacterControllerTest, ReportsAboveWhenRisingIntoACeiling) {
    // Under the thin floor, whose underside is at 9.95.
    Character c(world, {Course::kThinLane, 7.0f, -10});
    c.walker->active = false;
    // The head starts at 7 + 2 = 9, so only about 0.95 of the 2 units asked for is free.
    const CollisionFlags flags = c.controller->Move({0, 2.0f, 0});
    EXPECT_TRUE(engine::HasFlag(flags, CollisionFlags::Above));
    EXPECT_FALSE(engine::HasFlag(flags, CollisionFlags::Below));
    EXPECT_LT(c.feet().y + 2.0f, 9.95f);
    // The head must also come close to the ceiling, within the skin width, so a move that is
    // refused outright fails here.
    EXPECT_GT(c.feet().y + 2.0f, 9.95f - c.controller->skinWidth() - 0.01f);
}

TEST_F(CharacterControllerTest, ShrinkingTheCapsuleLetsItPassUnderALowBar) {
    Character tall(world, {Course::kBarLane - 1, 0.0f, 2}, "Tall");
    Character slider(world, {Course::kBarLane + 1, 0.0f, 2}, "Slider");
    tall.walker->velocity = slider.walker->velocity = {0, 0, 4};
    // The way a slide does it: half the height, centre lowered so the feet stay put.
    const float h = slider.controller->height();
    slider.controller->SetHeight(h * 0.5f);
    // The capsule's lower end is at the centre less half its height: h / 4 - h / 4 = 0, the same
    // as for the full capsule.
    slider.controller->SetCenter({0, h * 0.25f, 0});
    world.Seconds(2.0f);
    EXPECT_LT(tall.feet().z, Course::kStepZ - 0.5f + 0.01f);
    EXPECT_GT(slider.feet().z, Course::kStepZ + 2.0f);
    EXPECT_TRUE(slider.controller->isGrounded());

    // Standing up again in the open gives the full capsule back.
    slider.controller->SetHeight(h);
    slider.controller->SetCenter({0, h * 0.5f, 0});
    world.PhysicsSteps(3);
    EXPECT_NEAR(slider.controller->bounds().size().y, h, 1e-4f);
    EXPECT_TRUE(slider.controller->isGrounded());
}

TEST_F(CharacterControllerTest, DisabledControllerIgnoresMovesAndIsNotHit) {
    Character c(world, {Course::kLowStepLane, 0.0f, -5});
    world.PhysicsSteps(2);
    const Vector3 origin{Course::kLowStepLane, 1.0f, -10};
    engine::RaycastHit hit;
    // Shows first that the ray does hit the enabled controller, so the miss after disabling means
    // something.
    ASSERT_TRUE(engine::Physics::Raycast(origin, engine::vec3::forward, hit, 10.0f));
    EXPECT_EQ(hit.collider, c.controller);

    c.controller->SetEnabled(false);
    const Vector3 before = c.feet();
    EXPECT_EQ(c.controller->Move({0, 0, 3}), CollisionFlags::None);
    EXPECT_EQ(c.feet(), before);
    EXPECT_FALSE(c.controller->isGrounded());
    EXPECT_FALSE(engine::Physics::Raycast(origin, engine::vec3::forward, hit, 10.0f));

    // Respawn the way the game does: off, place, on.
    c.object->transform().SetPosition({Course::kLowStepLane, 0.0f, -8});
    c.controller->SetEnabled(true);
    world.PhysicsSteps(2);
    ASSERT_TRUE(engine::Physics::Raycast(origin, engine::vec3::forward, hit, 10.0f));
    EXPECT_EQ(hit.collider, c.controller);
    // The ray starts at z = -10 and the axis stands at z = -8; less the radius of 0.5 that leaves
    // 1.5.
    EXPECT_NEAR(hit.distance, 1.5f, 0.01f);
}

TEST_F(CharacterControllerTest, EachMoveStartsFromTheTransformsWorldPose) {
    Character c(world, {Course::kLowStepLane, 0.0f, -5});
    c.walker->active = false;
    world.PhysicsSteps(2);
    c.object->transform().SetPosition({Course::kWallLane, 0.5f, -5});
    // Set down 0.5 above the floor and moved by 1, so it must land. A controller that kept a
    // position of its own would still be in the first lane.
    c.controller->Move({0, -1, 0});
    EXPECT_NEAR(c.feet().x, Course::kWallLane, 1e-4f);
    EXPECT_NEAR(c.feet().y, c.controller->skinWidth(), 0.01f);
    EXPECT_TRUE(c.controller->isGrounded());
}

TEST_F(CharacterControllerTest, APlatformCarriesTheRiderParentedToIt) {
    Character c(world, {Course::kPlatformLane, 1.05f, 0});
    world.PhysicsSteps(5);
    ASSERT_TRUE(c.controller->isGrounded());
    // Being parented carries the rider along with the platform's transform; the steps below check
    // that this and the controller's own moves do not fight.
    c.object->transform().SetParent(&course.platform->transform());
    const float restY = c.feet().y;

    // Across and up, then down, by kinematic moves as a platform script makes them.
    struct Leg {
        Vector3 velocity;
        int steps;
    };
    Vector3 at = course.platform->transform().position();
    // The legs add up to 3 along x, 2 up and then 1 down, as 25 steps of 0.02 s at 2 per second
    // make 1.
    for (const Leg& leg : {Leg{{3, 0, 0}, 50}, Leg{{0, 2, 0}, 50}, Leg{{0, -2, 0}, 25}}) {
        for (int i = 0; i < leg.steps; ++i) {
            at += leg.velocity * 0.02f;
            course.platformBody->MovePosition(at);
            world.PhysicsSteps(1);
            // Asserted after each step and not just at the end, because a rider that hops, above
            // all on the way down, would have landed again by then.
            ASSERT_TRUE(c.controller->isGrounded()) << "lost the platform at step " << i;
        }
    }
    EXPECT_NEAR(course.platform->transform().position().x, Course::kPlatformLane + 3.0f, 1e-3f);
    EXPECT_NEAR(c.feet().x, Course::kPlatformLane + 3.0f, 0.05f);
    // Compares heights relative to the platform, whose origin starts at 0.75, so the net rise of 1
    // drops out.
    EXPECT_NEAR(c.feet().y - course.platform->transform().position().y, restY - 0.75f, 0.02f);
}

TEST_F(CharacterControllerTest, KeepsWorkingFarFromTheOrigin) {
    // At 20000 neighbouring float values are about 0.002 apart, so tolerances that suit the origin
    // become tight here.
    const Vector3 far{20000, -3000, 20000};
    physicstest::Box(world, "FarGround", far + Vector3(0, -0.5f, 0), {20, 1, 20});
    Character c(world, far + Vector3(0, 1, 0));
    c.walker->velocity = {0, 0, 5};
    world.Seconds(1.0f);
    EXPECT_TRUE(c.controller->isGrounded());
    EXPECT_NEAR(c.feet().y, far.y + c.controller->skinWidth(), 0.02f);
    EXPECT_GT(c.feet().z, far.z + 4.0f);
    engine::RaycastHit hit;
    // Cast 3 units to the side of the character's start, so it meets the ground and not the
    // capsule.
    EXPECT_TRUE(engine::Physics::Raycast(far + Vector3(3, 5, 0), engine::vec3::down, hit, 10.0f));
}

TEST_F(CharacterControllerTest, VelocityIsWhatTheMoveAchieved) {
    // With a radius of 0.5 only 0.1 is free before the wall, which one step at 5 per second uses
    // up. The remaining steps push against it.
    Character c(world, {Course::kWallLane, 0.0f, Course::kStepZ - 0.6f});
    c.walker->velocity = {0, 0, 5};
    world.PhysicsSteps(10);
    EXPECT_NEAR(c.controller->velocity().z, 0.0f, 0.05f);
    c.walker->velocity = {0, 0, -5};
    world.PhysicsSteps(5);
    // Walking away is unhindered, so here the achieved velocity has to equal the one asked for.
    EXPECT_NEAR(c.controller->velocity().z, -5.0f, 0.05f);
}

TEST_F(CharacterControllerTest, IgnoresANonFiniteMotion) {
    Character c(world, {Course::kLowStepLane, 0.0f, -5});
    c.walker->active = false;
    world.PhysicsSteps(2);
    const Vector3 before = c.feet();
    c.controller->Move({std::nanf(""), 0, 0});
    // The whole move is dropped. A NaN that got into the position would fail this check too, since
    // it equals nothing.
    EXPECT_EQ(c.feet(), before);
    EXPECT_TRUE(world.Logged("non-finite motion"));
}

}  // namespace
