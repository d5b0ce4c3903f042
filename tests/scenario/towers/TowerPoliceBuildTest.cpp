// Gust tower's officers as built: on the navigation mesh baked from the tower at load,
// patrolling inside their own areas, with the data their entries give.
#include <gtest/gtest.h>

#include "Scenes/GameLayers.h"
#include "Scenes/towers/TowerBuilder.h"
#include "Scenes/towers/TowerFile.h"
#include "Scenes/towers/TowerNavBake.h"
#include "Scripts/Enemy/ProcessBotPolice/S_Movement.h"
#include "Scripts/Enemy/ProcessBotPolice/S_ProcessPolice.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Renderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/testing/TestWorld.h"

// Builds the shipped tower and bakes its mesh as one batch, then lets the officers run and checks
// each against its own entry. Build order matters: the bake needs the tower's objects, and the
// officers need the mesh.
TEST(TowerPoliceBuild, OfficersStandOnTheBakedMeshAndPatrolTheirOwnAreas) {
    TowerIssues issues;
    const std::optional<TowerData> tower = TowerFile::LoadTower(engine::ContentPath("towers/tower1.json"), issues);
    ASSERT_TRUE(tower);
    engine::testing::TestWorld world;
    engine::Engine& e = world.engine();
    GameLayers::Define();
    e.BeginBatch();
    std::optional<TowerBuild> build = TowerBuilder::Build(e, *tower, issues);
    engine::NavBakeReport report;
    // The bake comes before EndBatch, so the mesh is already there when the batch closes.
    ASSERT_TRUE(TowerNavBake::Bake(e, {*tower}, report)) << report.error;
    e.EndBatch();
    ASSERT_TRUE(build);
    EXPECT_GT(report.polygons, 0);
    // The built parts, their data and the tower's entries are matched by index in the loop below,
    // so their counts must agree first.
    ASSERT_EQ(build->police.parts.size(), tower->police.size());
    // 180 frames give the officers time to settle on the mesh and choose a destination.
    world.Frames(60 * 3);
    for (std::size_t i = 0; i < tower->police.size(); ++i) {
        const PoliceParts& p = build->police.parts[i];
        EXPECT_EQ(p.police->dataBot, build->police.data[i].get());
        EXPECT_TRUE(p.agent->isOnNavMesh()) << tower->police[i].id;
        EXPECT_LT(glm::distance(p.root->transform().position(), tower->WorldPoint(tower->police[i].position)), 30.0f);
        // An officer may have several areas, and one that holds the destination is enough. Only x
        // and z are compared, with half a unit of slack: an area from x = 0 to 10 accepts -0.5 to
        // 10.5.
        bool inOwnArea = false;
        for (const engine::Renderer* area : p.movement->listRenderers) {
            const engine::Bounds b = area->bounds();
            const engine::Vector3 d = p.agent->destination();
            inOwnArea |= d.x >= b.min().x - 0.5f && d.x <= b.max().x + 0.5f && d.z >= b.min().z - 0.5f &&
                         d.z <= b.max().z + 0.5f;
        }
        EXPECT_TRUE(inOwnArea) << tower->police[i].id;
    }
}
