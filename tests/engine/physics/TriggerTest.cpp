#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestCourse.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;
using physicstest::Character;
using physicstest::Course;
using physicstest::Recorder;

class TriggerTest : public ::testing::Test {
protected:
    Recorder& RecorderOf(engine::Object* o) { return *o->GetComponent<Recorder>(); }

    engine::testing::TestWorld world;
    Course course{world};
};

TEST_F(TriggerTest, EachTriggerIsEnteredAndLeftOncePerCrossingOnEveryLayer) {
    Character c(world, {Course::kTriggerLane, 0.0f, 0});
    c.walker->velocity = {0, 0, 6};
    world.Seconds(3.5f);  // through all three to z = 21
    c.walker->velocity = {0, 0, -6};
    world.Seconds(3.5f);  // and back
    for (engine::Object* t : {course.triggerA, course.triggerB, course.triggerC}) {
        SCOPED_TRACE(t->name);
        const Recorder& r = RecorderOf(t);
        EXPECT_EQ(r.Count("enter", "Player"), 2);
        EXPECT_EQ(r.Count("exit", "Player"), 2);
        ASSERT_EQ(r.events.size(), 4u);
        EXPECT_EQ(r.events[0].kind, "enter");
        EXPECT_EQ(r.events[1].kind, "exit");
        EXPECT_EQ(r.events[2].kind, "enter");
        EXPECT_EQ(r.events[3].kind, "exit");
        // The mover hears the same, about the volume.
        EXPECT_EQ(c.recorder->Count("enter", t->name), 2);
        EXPECT_EQ(c.recorder->Count("exit", t->name), 2);
    }
}

TEST_F(TriggerTest, StandingStillInsideSendsNothingMore) {
    Character c(world, {Course::kTriggerLane, 0.0f, 5});
    world.Seconds(1.0f);
    EXPECT_EQ(RecorderOf(course.triggerA).Count("enter"), 1);
    EXPECT_EQ(RecorderOf(course.triggerA).Count("exit"), 0);
    EXPECT_EQ(c.recorder->Count("enter", "TriggerA"), 1);
}

TEST_F(TriggerTest, NeedsARigidBodyOrAControllerOnOneSide) {
    // A plain collider moved through a trigger: nothing, on either side.
    engine::Object& crate =
        physicstest::Box(world, "Crate", {Course::kTriggerLane, 1.5f, 3}, {1, 1, 1});
    auto* crateLog = crate.AddComponent<Recorder>();
    for (int i = 0; i < 60; ++i) {
        crate.transform().SetPosition({Course::kTriggerLane, 1.5f, 3.0f + i * 0.1f});
        world.PhysicsSteps(1);
    }
    EXPECT_TRUE(crateLog->events.empty());
    EXPECT_TRUE(RecorderOf(course.triggerA).events.empty());

    // The same crate with a body: enter and exit, to both.
    crate.transform().SetPosition({Course::kTriggerLane, 1.5f, 3});
    auto* body = crate.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    for (int i = 0; i < 60; ++i) {
        body->MovePosition({Course::kTriggerLane, 1.5f, 3.0f + i * 0.1f});
        world.PhysicsSteps(1);
    }
    EXPECT_EQ(crateLog->Count("enter", "TriggerA"), 1);
    EXPECT_EQ(crateLog->Count("exit", "TriggerA"), 1);
    EXPECT_EQ(RecorderOf(course.triggerA).Count("enter", "Crate"), 1);
    EXPECT_EQ(RecorderOf(course.triggerA).Count("exit", "Crate"), 1);
}

TEST_F(TriggerTest, AFallingBodyPassesThroughATriggerAndLandsWithOneCollisionEnter) {
    engine::Object& ball = world.Create("Ball");
    ball.transform().SetPosition({Course::kTriggerLane, 6.0f, 10});
    ball.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    ball.AddComponent<engine::Rigidbody>();
    auto* log = ball.AddComponent<Recorder>();
    auto* groundLog = course.ground->AddComponent<Recorder>();
    world.Seconds(2.0f);
    EXPECT_EQ(log->Count("enter", "TriggerB"), 1);
    EXPECT_EQ(log->Count("collision", "Ground"), 1);
    EXPECT_EQ(groundLog->Count("collision", "Ball"), 1);
    EXPECT_EQ(RecorderOf(course.triggerB).Count("enter", "Ball"), 1);
    // At rest on the ground, below the volume's bottom (y = 0)? The volume reaches the
    // ground, so the ball stays inside: no exit.
    EXPECT_EQ(log->Count("exit", "TriggerB"), 0);
    // The ground's side of the contact points at the ground, the ball's at the ball.
    EXPECT_GT(log->lastCollision.GetContact(0).normal.y, 0.9f);
    EXPECT_LT(groundLog->lastCollision.GetContact(0).normal.y, -0.9f);
    EXPECT_LT(log->lastCollision.relativeVelocity.y, 0.0f + 1e-3f);
}

TEST_F(TriggerTest, DeactivatingTheMoverInsideTellsTheVolumeAtTheNextStepOnly) {
    Character c(world, {Course::kTriggerLane, 0.0f, 5});
    world.PhysicsSteps(3);
    ASSERT_EQ(RecorderOf(course.triggerA).Count("enter"), 1);
    c.object->SetActive(false);
    world.PhysicsSteps(2);
    EXPECT_EQ(RecorderOf(course.triggerA).Count("exit", "Player"), 1);
    EXPECT_EQ(c.recorder->Count("exit"), 0);  // switched off: it hears nothing

    c.object->SetActive(true);
    world.PhysicsSteps(2);
    EXPECT_EQ(RecorderOf(course.triggerA).Count("enter", "Player"), 2);
    EXPECT_EQ(c.recorder->Count("enter", "TriggerA"), 2);
}

TEST_F(TriggerTest, SwitchedOffAndBackBeforeTheStepStillInsideMakesNoEvents) {
    Character c(world, {Course::kTriggerLane, 0.0f, 5});
    world.PhysicsSteps(3);
    c.object->SetActive(false);
    c.object->SetActive(true);
    world.PhysicsSteps(3);
    EXPECT_EQ(RecorderOf(course.triggerA).events.size(), 1u);
}

TEST_F(TriggerTest, DeactivatingTheVolumeTellsTheMover) {
    Character c(world, {Course::kTriggerLane, 0.0f, 5});
    world.PhysicsSteps(3);
    course.triggerA->SetActive(false);
    world.PhysicsSteps(1);
    EXPECT_EQ(c.recorder->Count("exit", "TriggerA"), 1);
    EXPECT_EQ(RecorderOf(course.triggerA).Count("exit"), 0);
    // Disabling just the collider component is the same as far as contacts go.
    course.triggerA->SetActive(true);
    world.PhysicsSteps(1);
    EXPECT_EQ(c.recorder->Count("enter", "TriggerA"), 2);
    course.triggerA->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    world.PhysicsSteps(1);
    EXPECT_EQ(c.recorder->Count("exit", "TriggerA"), 2);
    EXPECT_EQ(RecorderOf(course.triggerA).Count("exit", "Player"), 1);
}

TEST_F(TriggerTest, DestroyingTheVolumeTellsTheMoverWhileTheVolumeCanStillBeRead) {
    Character c(world, {Course::kTriggerLane, 0.0f, 5});
    world.PhysicsSteps(3);
    engine::Object::Destroy(course.triggerA);
    world.Frames(1);  // destroyed at the end of this frame
    EXPECT_EQ(c.recorder->Count("exit", "TriggerA"), 1);
    world.PhysicsSteps(3);
    EXPECT_EQ(c.recorder->Count("exit", "TriggerA"), 1);
    EXPECT_EQ(world.engine().GetSubsystem<engine::PhysicsWorld>().contactPairCount(), 0);
}

// Switches off whatever enters its object's volume.
class SwitchOffWhoEnters : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(TriggerTest, AHandlerSwitchingTheOtherSideOffStopsItsShareOfTheEvents) {
    course.triggerA->AddComponent<SwitchOffWhoEnters>();  // after the volume's recorder
    Character c(world, {Course::kTriggerLane, 0.0f, 3});
    c.walker->velocity = {0, 0, 5};
    world.Seconds(1.0f);
    EXPECT_FALSE(c.object->activeSelf());
    EXPECT_EQ(c.recorder->Count("enter"), 0);  // off before its turn came
    EXPECT_EQ(c.recorder->Count("exit"), 0);
    EXPECT_EQ(RecorderOf(course.triggerA).Count("enter", "Player"), 1);
    EXPECT_EQ(RecorderOf(course.triggerA).Count("exit", "Player"), 1);
}

// A volume picked up by the character (parented to it) is part of the character from
// then on, and a stranger again once dropped.
TEST_F(TriggerTest, AVolumeParentedToTheControllerIsPartOfItUntilDropped) {
    Character c(world, {0, 0, 0});
    engine::Object& pickup =
        physicstest::Box(world, "Pickup", {3, 1, 0}, {0.5f, 0.5f, 0.5f}, engine::IdentityRotation(),
                         physicstest::kTriggerLayerA, true);
    auto* pickupLog = pickup.AddComponent<Recorder>();
    world.PhysicsSteps(2);

    pickup.transform().SetParent(&c.object->transform(), false);
    pickup.transform().SetLocalPosition({0, 1, 0});  // inside the capsule
    world.PhysicsSteps(3);
    EXPECT_EQ(c.recorder->Count("enter"), 0);
    EXPECT_TRUE(pickupLog->events.empty());

    pickup.transform().SetParent(nullptr, true);  // dropped where it is, still inside
    world.PhysicsSteps(3);
    EXPECT_EQ(c.recorder->Count("enter", "Pickup"), 1);
    EXPECT_EQ(pickupLog->Count("enter", "Player"), 1);
}

TEST_F(TriggerTest, TriggersAreNotSolidForTheController) {
    Character c(world, {Course::kTriggerLane, 0.0f, 0});
    c.walker->velocity = {0, 0, 10};
    world.Seconds(1.0f);
    EXPECT_GT(c.feet().z, 9.0f);
    EXPECT_EQ(c.recorder->Count("hit", "TriggerA"), 0);
}

}  // namespace
