// The autopilot's driving primitives on the player test course: each route reaches its
// goal through touches alone, and a route into a wall is reported stuck.
#include <gtest/gtest.h>

#include "Scenes/autopilot/Autopilot.h"
#include "Scenes/autopilot/AutopilotTuning.h"
#include "engine/core/Transform.h"
#include "engine/input/InputRecorder.h"
#include "scenario/player/PlayerCourse.h"

using namespace course;
using engine::Vector3;

namespace {

RouteStep Step(RouteMove move, Vector3 to) {
    RouteStep s;
    s.move = move;
    s.to = to;
    return s;
}

struct Drive {
    PlayerCourse course;
    Autopilot pilot;
    Drive(float station, float y, std::vector<Autopilot::Leg> legs)
        : course(station, y),
          pilot(course.engine, AutopilotRig::FromPlayer(course.player, course.hub), std::move(legs)) {
        pilot.Begin(0);
    }
    // Frames until the autopilot is done or stuck (at most `seconds` of game time).
    Autopilot::Status Run(float seconds = 20.0f) {
        const int budget = static_cast<int>(seconds * 60.0f);
        course.Until([&] { return pilot.status() != Autopilot::Status::Driving; }, budget);
        return pilot.status();
    }
};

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
        Drive d(c.station, c.y, {c.steps});
        ASSERT_EQ(d.Run(), Autopilot::Status::Finished)
            << "leg " << d.pilot.leg() << " step " << d.pilot.step() << " at "
            << d.course.Feet().x << "," << d.course.Feet().y << "," << d.course.Feet().z;
        const Vector3 feet = d.course.Feet();
        EXPECT_LT(glm::length(Vector3(feet.x - c.goal.x, 0, feet.z - c.goal.z)),
                  AutopilotTuning::arriveRadius + 0.01f);
        EXPECT_NEAR(feet.y, c.goal.y, AutopilotTuning::arriveHeight);
    }
}

TEST(AutopilotDriving, ARouteIntoAWallIsReportedStuckAfterTheNoProgressTime) {
    // Running at the ledge's face without a jump never gets on top of it.
    Drive d(Station::Ledge, 0.0f, {{Step(RouteMove::Run, {Station::Ledge, 0, 20})}});
    EXPECT_EQ(d.Run(), Autopilot::Status::Stuck);
    EXPECT_LT(d.course.world.time().time, AutopilotTuning::stuckSeconds + 3.0);
}

TEST(AutopilotDriving, WaitsForAPlatformThenGoesOn) {
    RouteStep wait;
    wait.move = RouteMove::WaitPlatform;
    wait.platform = "Platform";
    wait.near = {Station::Platform + 6.0f, 0.5f, 0.0f};
    wait.within = 0.3f;
    Drive d(Station::Platform, 0.0f, {{wait}});
    d.course.player.body->transform().SetPosition({Station::Platform, 0.0f, -5.0f});
    ASSERT_EQ(d.Run(), Autopilot::Status::Finished);
    const Vector3 p = d.course.engine.Find("Platform")->transform().position();
    EXPECT_NEAR(p.x, Station::Platform + 6.0f, 0.3f);
}

TEST(AutopilotDriving, ItsTouchesGoThroughTheInputRecorder) {
    engine::InputRecorder recorder;
    Drive d(Station::Open, 0.0f, {{Step(RouteMove::Run, {8, 0, 8})}});
    d.course.input.SetRecorder(&recorder);
    ASSERT_EQ(d.Run(), Autopilot::Status::Finished);
    d.course.input.SetRecorder(nullptr);
    ASSERT_GE(recorder.timeline().events.size(), 2u);
    EXPECT_EQ(recorder.timeline().events.front().action, engine::FingerAction::Down);
}
