// The autopilot's driving primitives on the player test course: each route reaches its
// goal through touches alone, and a route into a wall is reported stuck.
#include <gtest/gtest.h>

#include "Scenes/autopilot/Autopilot.h"
#include "Scenes/autopilot/AutopilotTuning.h"
#include "Scripts/Gameplay/UserInput/S_UserInput.h"
#include "engine/core/Transform.h"
#include "engine/input/InputRecorder.h"
#include "scenario/player/PlayerCourse.h"

using namespace course;
using engine::Vector3;

namespace {

// Fills in the move and the target and leaves the other fields at their defaults. A WaitPlatform
// step needs more than that and is built by hand.
RouteStep Step(RouteMove move, Vector3 to) {
    RouteStep s;
    s.move = move;
    s.to = to;
    return s;
}

// A course with an autopilot already started on its first leg. The course is declared first
// because the pilot is built from its engine and player, and so it also outlives the pilot.
struct Drive {
    PlayerCourse course;
    Autopilot pilot;
    Drive(float station, float y, std::vector<Autopilot::Leg> legs, float z = 0.0f)
        : course(station, y, z),
          pilot(course.engine, AutopilotRig::FromPlayer(course.player, course.hub), std::move(legs)) {
        // Begin runs before any frame does, so a test can still move the body or attach a recorder
        // between construction and Run.
        pilot.Begin(0);
    }
    // Frames until the autopilot is done or stuck (at most `seconds` of game time).
    Autopilot::Status Run(float seconds = 20.0f) {
        // The default 20 seconds make 1200 frames. When they run out the status is still Driving,
        // which fails a check for either Finished or Stuck.
        const int budget = static_cast<int>(seconds * 60.0f);
        course.Until([&] { return pilot.status() != Autopilot::Status::Driving; }, budget);
        return pilot.status();
    }
};

// One row of the table below: where the body starts, the steps of a single leg, and the expected
// end.
struct Course {
    const char* name;
    float station;
    float y;
    std::vector<RouteStep> steps;
    Vector3 goal;  // where the feet end up
};

}  // namespace

TEST(AutopilotDriving, EachPrimitiveReachesItsGoalByTouchesAlone) {
    const float open = Station::Open, gap = Station::Gap, ledge = Station::Ledge;
    const float wall = Station::Wall, bar = Station::Bar, platform = Station::Platform;
    const std::vector<Course> courses = {
        {"run around the camera", open, 0.0f,
         {Step(RouteMove::Run, {6, 0, 8}), Step(RouteMove::Run, {-6, 0, 2}),
          Step(RouteMove::Run, {0, 0, -6})},
         {0, 0, -6}},
        {"jump a gap", gap, 2.0f,
         {Step(RouteMove::Run, {gap, 2, 6.2f}), Step(RouteMove::Jump, {gap, 2, 15})},
         {gap, 2, 15}},
        {"climb a ledge", ledge, 0.0f, {Step(RouteMove::Climb, {ledge, 4.6f, 7})}, {ledge, 4.6f, 7}},
        {"climb a wall", wall, 0.0f, {Step(RouteMove::Climb, {wall, 8, 6})}, {wall, 8, 6}},
        {"slide under a bar", bar, 0.0f,
         {Step(RouteMove::Run, {bar, 0, 3}), Step(RouteMove::Slide, {bar, 0, 11})},
         {bar, 0, 11}},
        {"ride a platform", platform, 1.0f, {Step(RouteMove::Ride, {platform + 8, 1, 0})},
         {platform + 8, 1, 0}},
    };
    for (const Course& c : courses) {
        SCOPED_TRACE(c.name);
        // A fresh course per row, so no body position or platform phase carries over from the row
        // before.
        Drive d(c.station, c.y, {c.steps});
        ASSERT_EQ(d.Run(), Autopilot::Status::Finished)
            << "leg " << d.pilot.leg() << " step " << d.pilot.step() << " at "
            << d.course.Feet().x << "," << d.course.Feet().y << "," << d.course.Feet().z;
        const Vector3 feet = d.course.Feet();
        // Distance is measured on the ground plane alone, as height has its own tolerance. The
        // extra 0.01 allows for a stop right on the arrival radius.
        EXPECT_LT(glm::length(Vector3(feet.x - c.goal.x, 0, feet.z - c.goal.z)),
                  AutopilotTuning::arriveRadius + 0.01f);
        EXPECT_NEAR(feet.y, c.goal.y, AutopilotTuning::arriveHeight);
    }
}

TEST(AutopilotDriving, ARouteIntoAWallIsReportedStuckAfterTheNoProgressTime) {
    // The tower block's face, 12 high: no hop gets over it.
    Drive d(Station::Tower, 0.0f, {{Step(RouteMove::Run, {Station::Tower, 0, 10})}}, -10.0f);
    EXPECT_EQ(d.Run(), Autopilot::Status::Stuck);
    // The upper bound matters as much as the verdict: the 3 seconds cover the run up to the wall,
    // and giving up much later would fail.
    EXPECT_LT(d.course.world.time().time, AutopilotTuning::stuckSeconds + 3.0);
}

TEST(AutopilotDriving, ARunHopsOverWhatStopsIt) {
    // A ledge across the way: running into it stalls, the hop climbs it.
    Drive d(Station::Ledge, 0.0f, {{Step(RouteMove::Run, {Station::Ledge, 0, 10})}});
    EXPECT_EQ(d.Run(), Autopilot::Status::Finished);
    // 4.6 is the top of the ledge, so this proves the runner went over it and did not get past
    // some other way.
    EXPECT_NEAR(d.course.Feet().y, 4.6f, 0.2f);
}

TEST(AutopilotDriving, WaitsForAPlatformThenGoesOn) {
    RouteStep wait;
    wait.move = RouteMove::WaitPlatform;
    wait.platform = "Platform";
    wait.near = {Station::Platform + 6.0f, 0.5f, 0.0f};
    wait.within = 0.3f;
    Drive d(Station::Platform, 0.0f, {{wait}});
    // Set down 5 short of the platform's line, so the body is not on it while it waits.
    d.course.player.body->transform().SetPosition({Station::Platform, 0.0f, -5.0f});
    ASSERT_EQ(d.Run(), Autopilot::Status::Finished);
    // No frame runs after the pilot finishes, so the platform is still where it was when the wait
    // ended.
    const Vector3 p = d.course.engine.Find("Platform")->transform().position();
    EXPECT_NEAR(p.x, Station::Platform + 6.0f, 0.3f);
}

TEST(AutopilotDriving, ItsTouchesGoThroughTheInputRecorder) {
    // Declared before the drive so that it outlives the input that points to it.
    engine::InputRecorder recorder;
    Drive d(Station::Open, 0.0f, {{Step(RouteMove::Run, {8, 0, 8})}});
    d.course.input.SetRecorder(&recorder);
    ASSERT_EQ(d.Run(), Autopilot::Status::Finished);
    d.course.input.SetRecorder(nullptr);
    // At least the press and one later event; a press alone would mean the thumb never moved or
    // lifted.
    ASSERT_GE(recorder.timeline().events.size(), 2u);
    EXPECT_EQ(recorder.timeline().events.front().action, engine::FingerAction::Down);
}

TEST(AutopilotDriving, ALegStartingBehindTheCameraTurnsItWithADragOnTheCameraArea) {
    Drive d(Station::Open, 0.0f, {{Step(RouteMove::Run, {0, 0, -10})}});
    const engine::Transform* pivot = d.course.player.camFollowTarget;
    const float before = engine::YawOf(pivot->forward());
    // The length of the drag plus half a second for the camera to follow.
    d.course.world.Frames(AutopilotTuning::dragFrames + 30);
    // DeltaAngle takes the short way round, so a turn across the 180 degree seam is not misread as
    // a huge one.
    const float turned = std::abs(engine::DeltaAngle(before, engine::YawOf(pivot->forward())));
    EXPECT_GT(turned, 45.0f) << "the camera swung toward the goal behind it";
    EXPECT_EQ(d.Run(), Autopilot::Status::Finished);
}

TEST(AutopilotDriving, PutsTheThumbDownAgainWhenTheTouchInputLetGoOfIt) {
    Drive d(Station::Open, 0.0f, {{Step(RouteMove::Run, {0, 0, 20})}});
    // Half a second of running first, so that the thumb is already down when the input drops it.
    d.course.world.Seconds(0.5f);
    // As a pause does: the router drops both areas and publishes zero.
    d.course.player.userInput->SetEnabled(false);
    d.course.world.Frames(2);
    d.course.player.userInput->SetEnabled(true);
    EXPECT_EQ(d.Run(), Autopilot::Status::Finished);
}

// The teleport's fade may hand the body back while the thumb still pushes (a popup kept the
// hand busy): carried on past the target, the body has still been placed.
TEST(AutopilotDriving, ATeleportStepEndsOnceTheBodyIsPlacedEvenIfCarriedPastItsTarget) {
    const Vector3 target{Station::Open, 0.0f, -20.0f};
    // Zero is a landing on the target itself; 3 is a body that was placed and then ran on.
    for (float carriedOn : {0.0f, 3.0f}) {
        SCOPED_TRACE(carriedOn);
        Drive d(Station::Open, 0.0f, {{Step(RouteMove::Teleport, target)}});
        // A condition that never holds makes this exactly 10 frames. The step must still be open
        // after them, since nothing has moved the body yet.
        d.course.Until([] { return false; }, 10);
        ASSERT_EQ(d.pilot.status(), Autopilot::Status::Driving);
        // The test does the teleport's work here by moving the body itself.
        d.course.player.body->transform().SetPosition(target + Vector3(0.0f, 0.0f, -carriedOn));
        // One second is too short to run the distance, so finishing must come from noticing the
        // jump.
        EXPECT_EQ(d.Run(1.0f), Autopilot::Status::Finished);
    }
}
