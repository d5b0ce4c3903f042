/*
 * Moves a follower along waypoint paths and compares its position with distances worked out by
 * hand. The fixture wires a route, a walker and a counter for the end callback; a test then calls
 * StartFromBeginning and lets simulated time pass, so the expected place is speed times time along
 * the legs. Two further tests build their own worlds, one for long frames and one for paths with
 * nothing to walk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/ExpectVector.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/path/PathFollower.h"
#include "engine/path/WaypointPath.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

struct PathFixture : ::testing::Test {
    TestWorld world{{.frameLength = 0.05f}};
    WaypointPath* path = nullptr;
    PathFollower* follower = nullptr;
    int ends = 0;

    void SetUp() override {
        path = world.Create("route").AddComponent<WaypointPath>();
        // Two legs of 10 units each, first along +X and then along +Z. At 5 units per second each
        // takes 2 seconds.
        path->waypoints = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
        Object& walker = world.Create("walker");
        follower = walker.AddComponent<PathFollower>();
        follower->path = path;
        follower->speed = 5.0f;
        // Counts calls instead of setting a flag, so a callback that fires twice shows up.
        follower->onReachedEnd = [this] { ++ends; };
    }
    Vector3 position() { return follower->transform().position(); }
};

TEST_F(PathFixture, WalksEachLegInOrderAtItsSpeed) {
    follower->StartFromBeginning();
    world.Seconds(1.0f);
    ExpectNear(position(), {5, 0, 0});
    EXPECT_EQ(follower->targetWaypoint(), 1);
    EXPECT_NEAR(follower->transform().eulerAngles().y, 90.0f, 1e-3f);  // facing +X

    world.Seconds(2.0f);  // 15 along: 5 into the second leg
    ExpectNear(position(), {10, 0, 5});
    EXPECT_EQ(follower->targetWaypoint(), 2);
    EXPECT_NEAR(follower->transform().eulerAngles().y, 0.0f, 1e-3f);  // facing +Z
    EXPECT_FALSE(follower->reachedEnd());
    EXPECT_EQ(ends, 0);

    world.Seconds(1.0f);
    ExpectNear(position(), {10, 0, 10});
    EXPECT_TRUE(follower->reachedEnd());
    EXPECT_FALSE(follower->isMoving());
    // Time goes on after the end to show that the follower stays there and does not report the end
    // again.
    world.Seconds(1.0f);
    ExpectNear(position(), {10, 0, 10});
    EXPECT_EQ(ends, 1);
}

TEST_F(PathFixture, WalksFromWhereItStandsToTheFirstWaypoint) {
    follower->transform().SetPosition({0, 0, -5});
    follower->StartFromBeginning();
    // The way to the first waypoint is walked at the same speed: 5 units in the first second, then
    // 5 along the first leg.
    world.Seconds(1.0f);
    ExpectNear(position(), {0, 0, 0});
    world.Seconds(1.0f);
    ExpectNear(position(), {5, 0, 0});
}

TEST_F(PathFixture, OrJumpsOntoItWhenAsked) {
    follower->transform().SetPosition({0, 0, -5});
    follower->moveToPath = false;
    follower->StartFromBeginning();
    // Checked before any time passes, as the jump happens inside the start call. The first
    // waypoint is then already reached, so the target is the second.
    ExpectNear(position(), {0, 0, 0});
    EXPECT_EQ(follower->targetWaypoint(), 1);
    world.Seconds(1.0f);
    ExpectNear(position(), {5, 0, 0});
}

TEST_F(PathFixture, PauseHoldsResumeCarriesOnRestartGoesBack) {
    follower->StartFromBeginning();
    world.Seconds(1.0f);
    follower->Pause();
    world.Seconds(2.0f);
    ExpectNear(position(), {5, 0, 0});
    EXPECT_TRUE(follower->isPaused());
    EXPECT_FALSE(follower->isMoving());

    follower->Resume();
    world.Seconds(1.0f);
    ExpectNear(position(), {10, 0, 0});

    // Restarting unpauses and heads for the first waypoint again, also after the end.
    follower->Pause();
    // Not preceded by Resume, so the start itself must clear the pause.
    follower->StartFromBeginning();
    EXPECT_TRUE(follower->isMoving());
    EXPECT_EQ(follower->targetWaypoint(), 0);
    world.Seconds(1.0f);
    ExpectNear(position(), {5, 0, 0});
    // From x = 5 it is 5 units back to the first waypoint and 20 along the path, 5 seconds in all,
    // so 6 are enough to reach the end once.
    world.Seconds(6.0f);
    EXPECT_EQ(ends, 1);
    follower->StartFromBeginning();
    EXPECT_FALSE(follower->reachedEnd());
    world.Seconds(1.0f);
    const float back = 10.0f - 5.0f / std::sqrt(2.0f);  // 5 along the diagonal home
    ExpectNear(position(), {back, 0, back});
}

TEST_F(PathFixture, StandsStillWhileTheGameClockIsPaused) {
    follower->StartFromBeginning();
    world.Seconds(1.0f);
    Time::SetTimeScale(0.0f);
    // Waits in real seconds, because scaled time does not advance at a scale of zero.
    world.RealSeconds(1.0f);
    ExpectNear(position(), {5, 0, 0});
    // The scale is set through a static call and not on this world, so it is put back before the
    // test ends.
    Time::SetTimeScale(1.0f);
}

TEST_F(PathFixture, AClosedPathGoesRound) {
    path->closed = true;  // 10 + 10 + sqrt(200) round
    follower->StartFromBeginning();
    const float lap = path->Length() / follower->speed;
    // A lap is 34.14 units or 6.83 seconds, which is not a whole number of 0.05 s frames. The
    // follower may thus be off by up to one frame's 0.25 units, inside the tolerance of 0.3.
    world.Seconds(lap * 2.0f);
    ExpectNear(position(), {0, 0, 0}, 0.3f);  // within one frame's walk
    EXPECT_TRUE(follower->isMoving());
    EXPECT_EQ(ends, 0);
}

TEST(PathFollower, LeftoverDistanceCarriesIntoTheNextLegAtAnyFrameRate) {
    // Waypoints one apart, four of them walked per long frame.
    TestWorld world{{.frameLength = 0.3f}};
    auto* path = world.Create("route").AddComponent<WaypointPath>();
    // The points zigzag between z = 0 and z = 1, so each leg is sqrt(2) long and a follower that
    // skipped waypoints would be seen off the line.
    for (int i = 0; i <= 20; ++i) path->waypoints.push_back({float(i), 0.0f, float(i % 2)});
    auto* follower = world.Create("walker").AddComponent<PathFollower>();
    follower->path = path;
    follower->speed = std::sqrt(2.0f) * 10.0f / 3.0f;  // 1/0.3 legs per second
    follower->moveToPath = false;
    follower->StartFromBeginning();
    world.Frames(3);  // 0.3 s x speed = sqrt(2): one leg a frame
    ExpectNear(follower->transform().position(), {3.0f, 0.0f, 1.0f});
    // Now each frame covers four legs, and two frames lead from waypoint 3 to 3 + 8 = 11. Distance
    // dropped at a waypoint would leave the follower short of it.
    follower->speed *= 4.0f;
    world.Frames(2);
    ExpectNear(follower->transform().position(), {11.0f, 0.0f, 1.0f});
}

TEST(PathFollower, DegeneratePathsNeitherHangNorCrash) {
    TestWorld world;
    auto* path = world.Create("route").AddComponent<WaypointPath>();
    auto* follower = world.Create("walker").AddComponent<PathFollower>();

    follower->StartFromBeginning();  // no path at all
    EXPECT_FALSE(follower->isMoving());
    EXPECT_TRUE(world.Logged("no path"));

    follower->path = path;  // an empty one
    follower->StartFromBeginning();
    EXPECT_FALSE(follower->isMoving());

    path->waypoints = {{2, 0, 2}, {2, 0, 2}, {2, 0, 2}};
    // Going round this loop uses up no distance, so a walk that continues until the frame's
    // distance is spent would not end.
    path->closed = true;  // a loop of no length
    follower->moveToPath = false;
    follower->StartFromBeginning();
    world.Frames(5);
    ExpectNear(follower->transform().position(), {2, 0, 2});

    // The path emptied under a walking follower.
    path->waypoints.clear();
    world.Frames(2);
    EXPECT_FALSE(follower->isMoving());
}

}  // namespace
