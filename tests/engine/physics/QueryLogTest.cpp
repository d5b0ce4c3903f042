/*
 * Checks the record of simulated bodies that physics writes into a QueryLog while one is attached.
 * The fixture sets up a still floor, a still trigger zone and a ball free to fall, and the test
 * attaches the log, runs two steps and detaches it. Movers of all steps share one array, which
 * stepMoversEnd cuts into steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/QueryLog.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestWorld.h"

namespace {

using engine::QueryLog;
using engine::Vector3;

class QueryLogTest : public ::testing::Test {
protected:
    QueryLogTest() {
        engine::Object& floor = world.Create("Floor");
        floor.AddComponent<engine::BoxCollider>()->SetSize(Vector3(20.0f, 1.0f, 20.0f));
        engine::Object& zone = world.Create("Zone");
        zone.transform().SetPosition(Vector3(5.0f, 1.0f, 0.0f));
        zone.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        engine::Object& ball = world.Create("Ball");
        ball.transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
        ball.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        ball.AddComponent<engine::Rigidbody>();
        log.Reserve(64);
    }

    // Each entry of stepMoversEnd is one past that step's last mover, so a step begins where the
    // one before ended: with ends {1, 2}, step 1 is just index 1. The step must have been
    // recorded. Returns the first match, pointing into the log's own storage, or null.
    static const QueryLog::Mover* Find(const QueryLog& log, QueryLog::Mover::Shape shape, int step) {
        const auto* begin = log.movers.data() + (step == 0 ? 0 : log.stepMoversEnd[step - 1]);
        const auto* end = log.movers.data() + log.stepMoversEnd[step];
        const auto* m = std::find_if(begin, end, [&](const QueryLog::Mover& m) { return m.shape == shape; });
        return m == end ? nullptr : m;
    }

    engine::testing::TestWorld world;
    // Initialized from world, so it has to stay declared after it.
    engine::PhysicsWorld& physics = world.engine().GetSubsystem<engine::PhysicsWorld>();
    QueryLog log;
};

TEST_F(QueryLogTest, EachStepListsTheBodiesItSimulatesWhereTheyStoodButNotTheStillPieces) {
    world.PhysicsSteps(1);  // everything in place before recording
    physics.SetQueryLog(&log);
    world.PhysicsSteps(2);
    // Detached before any ASSERT can leave the test, as log is destroyed before world.
    physics.SetQueryLog(nullptr);
    ASSERT_EQ(log.steps.size(), 2u);
    ASSERT_EQ(log.stepMoversEnd.size(), 2u);
    // Step 0 starts at index 0, so its end is also its count.
    EXPECT_EQ(log.stepMoversEnd[1] - log.stepMoversEnd[0], log.stepMoversEnd[0]) << "the same movers each step";
    const QueryLog::Mover* first = Find(log, QueryLog::Mover::Shape::Sphere, 0);
    const QueryLog::Mover* second = Find(log, QueryLog::Mover::Shape::Sphere, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->id, second->id);
    EXPECT_FLOAT_EQ(first->size.x, 0.5f);
    EXPECT_GT(first->inverseMass, 0.0f) << "a dynamic body";
    EXPECT_LT(second->position.y, first->position.y) << "falling";
    EXPECT_FALSE(Find(log, QueryLog::Mover::Shape::Box, 0)) << "the floor and the zone stand still";
    // A replay files the still pieces as the scene does.
    EXPECT_NE(log.still.solidGroup, log.still.triggerGroup);
    // The ball's group must be in the trigger mask, or a replay would pass over the zone for it.
    EXPECT_NE(log.still.triggerMask & first->group, 0);

    world.PhysicsSteps(2);
    EXPECT_EQ(log.steps.size(), 2u) << "nothing is recorded once the log is detached";
}

}  // namespace
