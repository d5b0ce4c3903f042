/*
 * Walks a navigation agent over the small baked course in a simulated world and checks its path,
 * motion and rest. The usual order is to bake, place an agent, set a destination and then advance
 * physics steps of 0.02 s, reading position, velocity and remaining distance in between. The world
 * belongs to the fixture object, which gtest builds anew for each test, so a test starts without a
 * mesh until it calls BakeCourse.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTestCourse.h"
#include "engine/nav/Navigation.h"
#include "engine/testing/TestWorld.h"

namespace {

using engine::Navigation;
using engine::NavMeshAgent;
using engine::NavPathStatus;
using engine::Vector3;

class NavMeshAgentTest : public ::testing::Test {
protected:
    Navigation& navigation() { return world.engine().GetSubsystem<Navigation>(); }

    void BakeCourse() {
        ASSERT_TRUE(navigation().Bake(navtest::Course(), navtest::CourseSettings()));
    }

    NavMeshAgent& MakeAgent(Vector3 at, float stoppingDistance = 0.0f) {
        engine::Object& object = world.Create("police");
        // The object is placed before the component is added, so the agent finds its final
        // position from the start.
        object.transform().SetPosition(at);
        NavMeshAgent* agent = object.AddComponent<NavMeshAgent>();
        agent->stoppingDistance = stoppingDistance;
        return *agent;
    }

    // Walks until the agent stands still with its path done, or the budget runs out.
    bool WalkUntilArrived(NavMeshAgent& agent, int maxSteps = 1000) {
        for (int i = 0; i < maxSteps; ++i) {
            world.PhysicsSteps(1);
            // Both conditions are needed: the velocity is also zero before the first step, and the
            // remaining distance can be within the limit while the agent is still braking.
            if (agent.remainingDistance() <= agent.stoppingDistance + 1e-3f &&
                glm::length(agent.velocity()) == 0.0f)
                return true;
        }
        // With the default budget this means 1000 x 0.02 = 20 simulated seconds went by without an
        // arrival.
        return false;
    }

    engine::testing::TestWorld world;
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    BakeCourse();
    NavMeshAgent& agent = MakeAgent({0, 0, -5}, 0.5f);
    agent.speed = 4.0f;
    const Vector3 goal{0, 0, 5};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    // Read before the first step, while it still covers the whole path. Rounding a wall end at x =
    // 6, z = -0.5 to 0.5 takes at least 7.5 + 1 + 7.5 = 16 units, as each slanted leg is sqrt(36 +
    // 20.25) = 7.5.
    const float pathLength = agent.remainingDistance();
    EXPECT_GT(pathLength, 12.0f);  // the straight line is 10

    int steps = 0;
    float topSpeed = 0.0f;
    bool arrived = false;
    // WalkUntilArrived is not used here because the wall clearance and the top speed have to be
    // sampled after each step.
    for (; steps < 1000 && !arrived; ++steps) {
        world.PhysicsSteps(1);
        const Vector3 p = agent.transform().position();
        ASSERT_FALSE(navtest::InsideWall(p, 0.2f)) << "at step " << steps;
        topSpeed = std::max(topSpeed, glm::length(agent.velocity()));
        arrived = agent.remainingDistance() <= agent.stoppingDistance + 1e-3f &&
                  glm::length(agent.velocity()) == 0.0f;
    }
    ASSERT_TRUE(arrived);
    const float off = glm::distance(agent.transform().position(), goal);
    EXPECT_LE(off, 0.5f + 0.05f);
    EXPECT_GE(off, 0.5f - 0.05f);  // brakes to its stopping distance, not to the end
    EXPECT_LE(topSpeed, 4.0f + 1e-3f);
    EXPECT_GT(topSpeed, 3.9f);
    // No faster than the path allows at full speed.
    EXPECT_GE(steps * 0.02f, (pathLength - 0.5f) / 4.0f);

    // Arrived means it stays put.
    const Vector3 rest = agent.transform().position();
    world.PhysicsSteps(20);
    // Exact equality is meant: an agent at rest must not drift even by a rounding error.
    EXPECT_EQ(agent.transform().position(), rest);
    // It turned to face the way it walked last: north-west, back in towards the goal.
    const Vector3 forward = agent.transform().forward();
    // From a wall end near (6, 0.5) to the goal (0, 5) the last leg is (-6, 4.5), 7.5 long, so z
    // is about 0.6. The other end mirrors x only, so the check holds whichever side the path
    // takes.
    EXPECT_GT(forward.z, 0.3f);
}

TEST_F(NavMeshAgentTest, WithoutAMeshNothingMovesAndLaterBakeTakesTheAgentOn) {
    NavMeshAgent& agent = MakeAgent({0, 0, -5});
    EXPECT_FALSE(agent.isOnNavMesh());
    // Without a mesh the request is refused and not queued, which is why the destination is set
    // again after the bake below.
    EXPECT_FALSE(agent.SetDestination({0, 0, 5}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_FALSE(agent.Warp({1, 0, -5}));
    world.PhysicsSteps(10);
    EXPECT_EQ(agent.transform().position(), Vector3(0, 0, -5));
    Vector3 onMesh;
    engine::NavPathInfo info;
    std::array<Vector3, 4> corners{};
    EXPECT_EQ(navigation().FindNearestPoint({0, 0, 0}, onMesh), engine::NavStatus::NoMesh);
    EXPECT_EQ(navigation().FindPath({0, 0, -5}, {0, 0, 5}, corners, info),
              engine::NavStatus::NoMesh);
    EXPECT_FALSE(navigation().IsReachable({0, 0, -5}, {0, 0, 5}));

    // The agent made before the bake is kept on purpose: it has to find the new mesh by itself,
    // without being created again.
    BakeCourse();
    ASSERT_TRUE(agent.SetDestination({-8, 0, -5}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(WalkUntilArrived(agent));
    EXPECT_LT(glm::distance(agent.transform().position(), Vector3(-8, 0, -5)), 0.3f);
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefusedAndTheOldPathKept) {
    BakeCourse();
    NavMeshAgent& agent = MakeAgent({0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({-8, 0, -8}));
    const float before = agent.remainingDistance();
    // Three kinds of refusal: far below the floor, beside it, and a coordinate that is not a
    // number. None of them may touch the path set above.
    EXPECT_FALSE(agent.SetDestination({0, -40, 0}));
    EXPECT_FALSE(agent.SetDestination({15, 0, 0}));  // over the gap
    EXPECT_FALSE(agent.SetDestination({std::nanf(""), 0, 0}));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.destination(), Vector3(-8, 0, -8));
    // The world has not been stepped since the first request, so a changed distance could only
    // come from a refused one.
    EXPECT_FLOAT_EQ(agent.remainingDistance(), before);
}

TEST_F(NavMeshAgentTest, UnreachableIslandGivesAPartialPathToTheNearestEdge) {
    BakeCourse();
    NavMeshAgent& agent = MakeAgent({6, 0, -5});
    // A goal that lies on the mesh but cannot be reached is accepted, unlike one off the mesh. The
    // status is what tells the two kinds of success apart.
    ASSERT_TRUE(agent.SetDestination({22, 0, 0}));
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    // Arrival is possible only because the remaining distance counts to the end of the partial
    // path. The goal itself stays at least 22 - 10 = 12 units away.
    ASSERT_TRUE(WalkUntilArrived(agent));
    const Vector3 p = agent.transform().position();
    EXPECT_LT(p.x, 10.0f);  // on the floor's edge, never across the gap
    EXPECT_GT(p.x, 9.0f);
}

TEST_F(NavMeshAgentTest, AgentFarFromTheMeshIsReportedOnceAndStaysPut) {
    BakeCourse();
    // Cleared after the bake and before the agent exists, so a warning given on creation is
    // counted and the bake's own lines are not.
    world.ClearLog();
    NavMeshAgent& agent = MakeAgent({100, 0, 100});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, -5}));
    world.PhysicsSteps(5);
    EXPECT_EQ(agent.transform().position(), Vector3(100, 0, 100));
    int warnings = 0;
    for (const auto& line : world.logLines())
        if (line.find("not close enough to the navigation mesh") != std::string::npos) ++warnings;
    // Creation, the refused destination and five steps each give an occasion to warn, yet only one
    // line may appear.
    EXPECT_EQ(warnings, 1);
}

TEST_F(NavMeshAgentTest, StoppedAgentHoldsAndWalksOnWhenResumed) {
    BakeCourse();
    NavMeshAgent& agent = MakeAgent({-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    world.PhysicsSteps(20);
    agent.isStopped = true;
    // One step lets the stop take effect before the resting position is sampled.
    world.PhysicsSteps(1);
    const Vector3 held = agent.transform().position();
    const float remaining = agent.remainingDistance();
    world.PhysicsSteps(30);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(glm::length(agent.velocity()), 0.0f);
    // Stopping keeps the path and its progress, so clearing the flag is enough to go on and no new
    // destination is needed.
    EXPECT_FLOAT_EQ(agent.remainingDistance(), remaining);
    EXPECT_TRUE(agent.hasPath());

    agent.isStopped = false;
    EXPECT_TRUE(WalkUntilArrived(agent));
    EXPECT_LT(glm::distance(agent.transform().position(), Vector3(8, 0, -5)), 0.3f);
}

TEST_F(NavMeshAgentTest, DisabledAgentNeitherWalksNorPlans) {
    BakeCourse();
    NavMeshAgent& agent = MakeAgent({-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    agent.SetEnabled(false);
    // Disabling drops the path, unlike isStopped, and also takes the agent out of the navigation's
    // count.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.SetDestination({8, 0, -5}));
    const Vector3 at = agent.transform().position();
    world.PhysicsSteps(20);
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_EQ(navigation().agentCount(), 0);

    agent.SetEnabled(true);
    // The path does not come back with enabling, so the destination is given again.
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    EXPECT_TRUE(WalkUntilArrived(agent));
}

TEST_F(NavMeshAgentTest, WarpJumpsOntoTheMeshAndDropsThePath) {
    BakeCourse();
    NavMeshAgent& agent = MakeAgent({-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    ASSERT_TRUE(agent.Warp({5, 1, 5}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_NEAR(agent.transform().position().x, 5.0f, 1e-3f);
    // The warp asked for y = 1; the agent ends on the mesh surface below that point, within the
    // height error allowed for baking.
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.25f);
    EXPECT_FALSE(agent.Warp({0, -40, 0}));
    // A refused warp leaves the agent where the last good one put it.
    EXPECT_NEAR(agent.transform().position().x, 5.0f, 1e-3f);
    // A path surviving the warp would pull the agent towards z = -5 during these steps.
    world.PhysicsSteps(10);
    EXPECT_NEAR(agent.transform().position().z, 5.0f, 1e-3f);
}

// Something else moving the object (a respawn, a tween) or a new bake must not leave the
// agent walking a path from where it used to be.
TEST_F(NavMeshAgentTest, MovedOrRebakedAgentPlansAgainFromWhereItIs) {
    BakeCourse();
    NavMeshAgent& agent = MakeAgent({-8, 0, -5});
    const Vector3 goal{0, 0, 7};
    ASSERT_TRUE(agent.SetDestination(goal));
    world.PhysicsSteps(10);
    agent.transform().SetPosition({8, 0, 6});
    world.PhysicsSteps(1);
    EXPECT_GT(agent.transform().position().x, 7.5f);  // carried on from the new place
    // From (8, 6) to (0, 7) is sqrt(64 + 1) = 8.06 units in a straight line, so a value below 9
    // shows a path planned from the new place.
    EXPECT_LT(agent.remainingDistance(), 9.0f);

    BakeCourse();
    // A new bake replaces the mesh the agent was located on, so it counts as off the mesh until a
    // step places it again.
    EXPECT_FALSE(agent.isOnNavMesh());
    // No destination is set after the bake: the goal outlives the old mesh and the path to it is
    // planned again.
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(glm::distance(agent.transform().position(), goal), 0.3f);
}

TEST_F(NavMeshAgentTest, PausedClockHoldsEveryAgent) {
    BakeCourse();
    NavMeshAgent& agent = MakeAgent({-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    world.PhysicsSteps(5);
    const Vector3 at = agent.transform().position();
    world.engine().time().timeScale = 0.0f;
    // The wait is counted in frames, which go on while the scaled clock stands still.
    world.Frames(30);
    EXPECT_EQ(agent.transform().position(), at);
}

}  // namespace
