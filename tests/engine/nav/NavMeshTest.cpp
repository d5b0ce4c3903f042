/*
 * Checks the baked mesh directly, without agents or a world: path queries, reachability, nearest
 * points, sliding along the surface, and the baker's handling of bad input. The fixture bakes the
 * course once and its tests share that mesh, so they may query it but must not change it. The bake
 * tests at the end make their own meshes, since they vary the settings or expect no mesh at all.
 * Queries report through a status and fill caller-owned output, and the tests check both.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavTestCourse.h"

namespace {

using engine::NavLocation;
using engine::NavMesh;
using engine::NavPathInfo;
using engine::NavStatus;

class NavMeshTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the cost of baking is not paid per test.
    static void SetUpTestSuite() {
        // Keeps the bake's log lines off stderr until this function returns.
        navtest::LogLines quiet;
        engine::NavBakeReport report;
        // The static pointer takes over ownership from the returned smart pointer;
        // TearDownTestSuite deletes it.
        mesh = engine::NavMeshBaker::Bake(navtest::Course(), navtest::CourseSettings(), &report)
                   .release();
        ASSERT_TRUE(report.ok) << report.error;
    }
    static void TearDownTestSuite() {
        delete mesh;
        mesh = nullptr;
    }
    static NavMesh* mesh;
    // Belongs to the fixture object and not the suite, so corners written by one test are not seen
    // by the next.
    std::array<glm::vec3, 32> corners{};
};
NavMesh* NavMeshTest::mesh = nullptr;

TEST_F(NavMeshTest, BakesFloorAndIslandAsTwoPartsOverSeveralTiles) {
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->TileCount(), 4);
    EXPECT_GT(mesh->PolygonCount(), 0);
    // The floor ends at x = 10 and the platform starts at x = 20, so nothing joins them. Two also
    // means that the top of the wall, one unit wide, adds no part of its own.
    EXPECT_EQ(mesh->IslandCount(), 2);
}

TEST_F(NavMeshTest, PathGoesAroundTheWallNeverThroughIt) {
    const glm::vec3 start{0, 0, -5}, end{0, 0, 5};
    NavPathInfo info;
    ASSERT_EQ(mesh->FindPath(start, end, corners, info), NavStatus::Ok);
    EXPECT_FALSE(info.truncated);
    ASSERT_GE(info.cornerCount, 3);  // a straight line would be two corners
    EXPECT_GT(info.length, glm::distance(start, end) + 2.0f);
    EXPECT_LT(glm::distance(corners[0], start), 0.3f);
    EXPECT_LT(glm::distance(corners[info.cornerCount - 1], end), 0.3f);

    // Walk every segment finely: no point comes closer to the wall than the walker's radius
    // allows (less a cell of voxel slack).
    const float margin = engine::NavMeshBuildSettings{}.agentRadius - 0.3f;
    // Starts at 1 because a segment joins a corner to the one before it.
    for (int i = 1; i < info.cornerCount; ++i) {
        // Checking the corners alone would miss a segment that cuts through the wall between them.
        // With 101 samples a leg of 7.5 units is tested every 0.075.
        for (int s = 0; s <= 100; ++s) {
            const glm::vec3 p = glm::mix(corners[i - 1], corners[i], s / 100.0f);
            ASSERT_FALSE(navtest::InsideWall(p, margin))
                << "segment " << i << " passes " << p.x << ", " << p.z;
        }
    }
}

TEST_F(NavMeshTest, OpenGroundGivesTheStraightLine) {
    NavPathInfo info;
    // The line z = -6 runs well clear of the wall, so the path needs only its two ends, though it
    // crosses tile seams on the way.
    ASSERT_EQ(mesh->FindPath({-8, 0, -6}, {8, 0, -6}, corners, info), NavStatus::Ok);
    EXPECT_EQ(info.cornerCount, 2);
    EXPECT_NEAR(info.length, 16.0f, 0.3f);
}

TEST_F(NavMeshTest, IslandIsUnreachableAndThePathStopsAtTheNearestEdge) {
    const glm::vec3 onIsland{22, 0, 0};
    EXPECT_FALSE(mesh->IsReachable({0, 0, -5}, onIsland));
    EXPECT_TRUE(mesh->IsReachable({0, 0, -5}, {0, 0, 5}));
    EXPECT_TRUE(mesh->IsReachable(onIsland, {23, 0, 1}));

    NavPathInfo info;
    // The start lies east of the wall's end at x = 6, so only the gap can stop this path. Partial
    // still fills the corners, and the last one is where the walker would stand.
    ASSERT_EQ(mesh->FindPath({8, 0, 0}, onIsland, corners, info), NavStatus::Partial);
    ASSERT_GE(info.cornerCount, 1);
    const glm::vec3 last = corners[info.cornerCount - 1];
    EXPECT_LT(last.x, 10.0f);  // still on the floor, at its east edge
    EXPECT_GT(last.x, 9.0f);
}

TEST_F(NavMeshTest, BadEndsAreReportedNotWalked) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        glm::vec3 start, end;
        NavStatus expected;
    };
    const Case cases[] = {
        {{0, 0, -5}, {0, -50, 0}, NavStatus::EndOffMesh},
        {{0, 40, -5}, {0, 0, 5}, NavStatus::StartOffMesh},
        {{0, 0, -5}, {15, 0, 0}, NavStatus::EndOffMesh},  // over the gap, nothing below
        {{nan, 0, 0}, {0, 0, 5}, NavStatus::InvalidInput},
        {{0, 0, -5}, {0, std::numeric_limits<float>::infinity(), 5}, NavStatus::InvalidInput},
    };
    for (const Case& c : cases) {
        NavPathInfo info;
        // A stale count left in the output must be cleared on failure, or a caller would read
        // corners that were not written.
        info.cornerCount = 7;
        EXPECT_EQ(mesh->FindPath(c.start, c.end, corners, info), c.expected)
            << engine::NavStatusName(c.expected);
        EXPECT_EQ(info.cornerCount, 0);
    }
    NavPathInfo info;
    // Both ends are good here; the empty buffer alone makes the call invalid.
    EXPECT_EQ(mesh->FindPath({0, 0, -5}, {0, 0, 5}, std::span<glm::vec3>(), info),
              NavStatus::InvalidInput);
    // IsReachable has no status to return, so bad ends simply count as unreachable.
    EXPECT_FALSE(mesh->IsReachable({0, 0, -5}, {0, -50, 0}));
    EXPECT_FALSE(mesh->IsReachable({nan, 0, 0}, {0, 0, 5}));
}

TEST_F(NavMeshTest, ShortBufferGivesTheFirstCornersAndSaysSo) {
    std::array<glm::vec3, 2> two{};
    NavPathInfo info;
    // The full path has at least three corners, so two cannot hold it. That is still Ok, and a
    // caller has to look at truncated to notice.
    ASSERT_EQ(mesh->FindPath({0, 0, -5}, {0, 0, 5}, two, info), NavStatus::Ok);
    EXPECT_TRUE(info.truncated);
    EXPECT_EQ(info.cornerCount, 2);
}

TEST_F(NavMeshTest, NearestPointDropsOntoTheFloorWithinTheExtents) {
    glm::vec3 onMesh{99.0f};
    // Without extents of its own the call uses default ones, which reach down at least the 1.5
    // units to the floor.
    ASSERT_EQ(mesh->FindNearestPoint({3, 1.5f, -4}, onMesh), NavStatus::Ok);
    EXPECT_NEAR(onMesh.x, 3.0f, 1e-3f);
    EXPECT_NEAR(onMesh.z, -4.0f, 1e-3f);
    EXPECT_NEAR(onMesh.y, navtest::kFloorTop, 0.25f);

    // The floor is 1.5 below the point and these extents reach only 1, so the same point now finds
    // nothing.
    EXPECT_EQ(mesh->FindNearestPoint({3, 1.5f, -4}, {1, 1, 1}, onMesh), NavStatus::OffMesh);
    // An extent of zero on one axis is refused as input, not treated as a search that found
    // nothing.
    EXPECT_EQ(mesh->FindNearestPoint({3, 0, -4}, {0, 1, 1}, onMesh), NavStatus::InvalidInput);
    EXPECT_EQ(mesh->FindNearestPoint({100, 0, 100}, onMesh), NavStatus::OffMesh);
    EXPECT_FLOAT_EQ(onMesh.x, 3.0f);  // failures leave the output alone
}

TEST_F(NavMeshTest, SlidingIntoTheWallStopsShortOfIt) {
    NavLocation at;
    ASSERT_EQ(mesh->Locate({0, 0, -3}, at), NavStatus::Ok);
    ASSERT_TRUE(at.OnMesh());
    // Twenty moves ask for 2 units in x and 8 in z, which would end at z = 5 beyond the wall. Each
    // call updates the location in place, so the next starts from where the wall left it.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(mesh->MoveAlongSurface(at, at.position + glm::vec3(0.1f, 0, 0.4f)),
                  NavStatus::Ok);
    EXPECT_LT(at.position.z, -navtest::kWallHalfThickness);
    EXPECT_GT(at.position.x, 1.5f);  // slid along the wall
    EXPECT_NEAR(at.position.y, navtest::kFloorTop, 0.25f);

    // A walker whose polygon is unknown is found again from where it stands.
    NavLocation lost;
    // Only the position is set, so the call has to look up the polygon before it can move.
    lost.position = {2, 0, -7};
    EXPECT_EQ(mesh->MoveAlongSurface(lost, {2, 0, -6}), NavStatus::Ok);
    EXPECT_TRUE(lost.OnMesh());
    NavLocation nowhere;
    nowhere.position = {0, -60, 0};
    EXPECT_EQ(mesh->MoveAlongSurface(nowhere, {0, -60, 1}), NavStatus::OffMesh);
}

TEST(NavMeshBakeTest, ThreadCountDoesNotChangeTheMesh) {
    navtest::LogLines quiet;
    auto settings = navtest::CourseSettings();
    settings.bakeThreads = 1;
    auto one = engine::NavMeshBaker::Bake(navtest::Course(), settings);
    settings.bakeThreads = 4;
    auto four = engine::NavMeshBaker::Bake(navtest::Course(), settings);
    ASSERT_TRUE(one && four);
    EXPECT_EQ(one->PolygonCount(), four->PolygonCount());
    std::array<glm::vec3, 32> a{}, b{};
    NavPathInfo ia, ib;
    // The straight line between these ends is at x = -1 when z = 0, inside the wall, so the
    // compared paths have corners to differ in.
    ASSERT_EQ(one->FindPath({-7, 0, -3}, {7, 0, 4}, a, ia), NavStatus::Ok);
    ASSERT_EQ(four->FindPath({-7, 0, -3}, {7, 0, 4}, b, ib), NavStatus::Ok);
    ASSERT_EQ(ia.cornerCount, ib.cornerCount);
    // Exact comparison: the order in which threads finish their tiles must leave no trace in the
    // result.
    for (int i = 0; i < ia.cornerCount; ++i) EXPECT_EQ(a[i], b[i]);
}

TEST(NavMeshBakeTest, UnusableInputFailsCleanlyWithAReason) {
    struct Case {
        const char* name;
        engine::NavInputGeometry geometry;
        engine::NavMeshBuildSettings settings;
    };
    // Starts from default settings and applies one change, so each row fails for a single reason.
    auto with = [](auto change) {
        engine::NavMeshBuildSettings s;
        change(s);
        return s;
    };
    engine::NavInputGeometry slivers;
    // A box with extent along x only has no surface area, so there is nothing to stand on.
    slivers.AddBox(navtest::Translate({0, 0, 0}), {0, 0, 0}, {5, 0, 0});
    engine::NavInputGeometry pillar;  // too narrow to stand on once the radius is kept clear
    pillar.AddBox(navtest::Translate({0, 0, 0}), {0, 0, 0}, {0.6f, 3, 0.6f});
    engine::NavInputGeometry tall;
    tall.AddBox(navtest::Translate({0, 0, 0}), {0, 0, 0}, {4, 1, 4});
    // The second box lies 5000 units above the first, which stretches the height range of the
    // whole input.
    tall.AddBox(navtest::Translate({0, 5000, 0}), {0, 0, 0}, {4, 1, 4});

    Case cases[] = {
        {"empty", engine::NavInputGeometry(), {}},
        {"only slivers", std::move(slivers), {}},
        {"nothing walkable", std::move(pillar), {}},
        {"too tall", std::move(tall), {}},
        {"zero cell size", navtest::Course(), with([](auto& s) { s.cellSize = 0; })},
        {"NaN slope", navtest::Course(),
         with([](auto& s) { s.agentMaxSlope = std::numeric_limits<float>::quiet_NaN(); })},
        {"agent too short", navtest::Course(), with([](auto& s) { s.agentHeight = 0.3f; })},
        {"tiny tiles", navtest::Course(), with([](auto& s) { s.tileSize = 2; })},
    };
    for (Case& c : cases) {
        // Made anew for each case, so an error logged by one cannot satisfy the check for the
        // next.
        navtest::LogLines log;
        engine::NavBakeReport report;
        // Set to true first, so the false expected below must have been written by the bake.
        report.ok = true;
        EXPECT_EQ(engine::NavMeshBaker::Bake(c.geometry, c.settings, &report), nullptr) << c.name;
        EXPECT_FALSE(report.ok) << c.name;
        EXPECT_FALSE(report.error.empty()) << c.name;
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "bake failed")) << c.name;
    }
}

TEST(NavMeshBakeTest, TooManyTilesForTheIdsIsRefused) {
    // 4096 tiles is the most the polygon ids hold with room for a tile's polygons.
    engine::NavInputGeometry wide;
    // Within 64 x 64 = 4096 tiles a 2000 unit square would need tiles 31.25 units wide; the small
    // tile size set below stays under that.
    wide.AddBox(navtest::Translate({0, 0, 0}), {0, 0, 0}, {2000, 1, 2000});
    auto settings = engine::NavMeshBuildSettings{};
    settings.tileSize = 16;
    navtest::LogLines log;
    engine::NavBakeReport report;
    EXPECT_EQ(engine::NavMeshBaker::Bake(wide, settings, &report), nullptr);
    EXPECT_NE(report.error.find("too many"), std::string::npos) << report.error;
}

}  // namespace
