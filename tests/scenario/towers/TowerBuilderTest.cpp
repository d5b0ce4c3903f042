// The tower builder on the shipped towers, with the real player standing on what it built.
#include <gtest/gtest.h>

#include <filesystem>

#include "Scenes/GameLayers.h"
#include "Scenes/PlayerPrefab.h"
#include "Scenes/towers/TowerBuilder.h"
#include "Scenes/towers/TowerFile.h"
#include "Scenes/towers/TowerPlatformMover.h"
#include "Scripts/Enemy/S_PointCheck.h"
#include "Scripts/Enemy/S_PointManager.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/Items/S_FlyPlayer.h"
#include "Scripts/Gameplay/S_ActionGame.h"
#include "Scripts/Gameplay/S_MapData.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/S_ConstName.h"
#include "engine/core/ContentPath.h"
#include "engine/graphics/Material.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/testing/TestWorld.h"
#include "scenario/towers/TowerWorld.h"

using engine::Vector3;

// Compares the built map with the tower's data entry by entry. It relies on the builder keeping
// the file's order: index i in each built list must describe entry i of the data, since the game's
// scripts refer to checkpoints and zones by number.
TEST(TowerBuilder, GustTowerComesOutWithItsMapDataConfigured) {
    const TowerData& t = GustTower();
    TowerWorld w(t);
    const TowerBuild& b = w.build;
    // The rest of the test reads through both pointers, so a missing one has to end it here.
    ASSERT_TRUE(b.map && b.data);
    EXPECT_EQ(b.map->gameObject().GetComponent<S_MapData>(), b.data);
    EXPECT_EQ(b.levelData.levelID, 0);
    // Positions in the data are in the tower's own frame, while the build hands out world
    // positions. WorldPoint makes the step between them here and in the checks below.
    EXPECT_EQ(b.levelData.startPos, t.WorldPoint(t.level.startPos));

    // Both sizes are asserted before the loop, which indexes the two lists by the data's count.
    ASSERT_EQ(b.data->listTransformOrders.size(), t.checkpoints.size());
    ASSERT_EQ(b.data->ListCheckPoints.size(), t.checkpoints.size());
    for (std::size_t i = 0; i < t.checkpoints.size(); ++i) {
        const TowerCheckpoint& c = t.checkpoints[i];
        S_PointCheckOrder* marker = b.data->listTransformOrders[i];
        engine::Transform* point = b.data->ListCheckPoints[i];
        // The volume the player touches is the transform the map controller looks up.
        EXPECT_EQ(&marker->transform(), point);
        EXPECT_EQ(marker->gameObject().tag, S_ConstName::CheckPoint);
        EXPECT_EQ(point->position(), t.WorldPoint(c.respawn));
        // Orders count from one: the checkpoint at index 0 has order 1.
        EXPECT_EQ(marker->order, static_cast<int>(i) + 1);
        EXPECT_FLOAT_EQ(marker->rotation, c.yaw);
        ASSERT_TRUE(marker->renderCheckPoint && marker->listMaterials[0] && marker->listMaterials[1]);
        EXPECT_EQ(marker->listMaterials[0]->name, "checkpoint_unreached");
        const auto* volume = marker->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(volume && volume->isTrigger());
        // The object stands on the respawn point, so the collider's centre is an offset from
        // there. With the respawn at height 10 and the volume's middle at 11, the offset is 1.
        EXPECT_EQ(point->position() + volume->center(), t.WorldPoint(c.volume.center));
    }

    ASSERT_EQ(b.data->listPointMangers.size(), t.zones.size());
    for (std::size_t i = 0; i < t.zones.size(); ++i) {
        const S_PointManager* zone = b.data->listPointMangers[i];
        // Zone ids count from zero, unlike the checkpoint orders above.
        EXPECT_EQ(zone->idPoint, static_cast<int>(i));
        ASSERT_FALSE(zone->InforPoins.empty());
        EXPECT_TRUE(zone->InforPoins[0].Path || zone->InforPoins[0].target);
        for (const S_PointCheck* check : zone->points) EXPECT_FALSE(check->InforPoins.empty());
    }

    ASSERT_TRUE(b.data->posGoal);
    EXPECT_EQ(b.data->posGoal->position(), t.WorldPoint(t.goal.posGoal));
    EXPECT_EQ(b.data->EnemyWins.size(), 2u);
    EXPECT_EQ(b.map->targetTeles.size(), t.teleportTargets.size());
    EXPECT_EQ(b.platforms.size(), t.platforms.size());
    EXPECT_TRUE(b.Platform(t.platforms.front().id));
}

// Two unrelated faults go into a copy of a good tower. Both must be reported, so checking may not
// stop at the first, and the refusal has to come before any map object is created.
TEST(TowerBuilder, ARefusedTowerBuildsNothing) {
    TowerData broken = GustTower();
    broken.teleports.front().data = 7;
    broken.zones.back().orders.clear();
    // A bare world is used because there is no finished build to put a player on.
    engine::testing::TestWorld world;
    TowerIssues issues("broken");
    EXPECT_FALSE(TowerBuilder::Build(world.engine(), broken, issues));
    EXPECT_TRUE(issues.Has("/teleports/0/data", "outside"));
    // The path names the last zone by its index, so this line also depends on the tower having
    // forty zones.
    EXPECT_TRUE(issues.Has("/zones/39/orders", "empty order list"));
    EXPECT_EQ(world.engine().FindObjectOfType<S_MapFirst>(), nullptr);
    EXPECT_EQ(world.engine().FindObjectOfType<S_PointCheckOrder>(), nullptr);
}

TEST(TowerBuilder, ThePlayerStandsAtTheStartAndOnEveryRespawnPoint) {
    const TowerData& t = GustTower();
    TowerWorld w(t);
    // The start, the respawn points and the teleport targets share one list, as each is a place
    // where the player is put down and must find floor.
    std::vector<Vector3> places{t.level.startPos};
    for (const TowerCheckpoint& c : t.checkpoints) places.push_back(c.respawn);
    for (const TowerTeleportTarget& target : t.teleportTargets) places.push_back(target.position);
    for (const Vector3& local : places) {
        const Vector3 at = t.WorldPoint(local);
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y << ", " << at.z);
        // As a respawn places the body: a little above the point.
        w.player.body->transform().SetPosition(at + Vector3(0.0f, 0.2f, 0.0f));
        w.world.Seconds(0.5f);
        // The tolerance is smaller than the 0.2 the body is lifted by, so a body left hanging
        // fails just as one that fell through.
        EXPECT_NEAR(w.Feet().y, at.y, 0.1f);
        EXPECT_TRUE(w.player.characterController->isGrounded());
    }
}

TEST(TowerBuilder, PlatformsFollowTheClockThereAndBackRestingAtEachEnd) {
    const TowerData& t = GustTower();
    const TowerPlatform& p = t.platforms.front();
    TowerWorld w(t);
    TowerPlatformMover* mover = w.build.Platform(p.id);
    ASSERT_TRUE(mover);
    const Vector3 a = t.WorldPoint(p.waypoints[0]), b = t.WorldPoint(p.waypoints[1]);
    // Seconds for one crossing, without the rests at the ends.
    const double leg = glm::distance(a, b) / p.speed;
    struct Case {
        double time;
        Vector3 at;
    };
    // One cycle is rest, cross, rest, cross back, and lasts 2 * (pause + leg). With a pause of 1 s
    // and a leg of 4 s, the platform is halfway at 3 s, rests at the far end from 5 to 6 s, is
    // halfway back at 8 s and starts over at 10 s.
    const Case cases[] = {
        {0.0, a},
        {p.pause * 0.9, a},
        {p.pause + leg * 0.5, glm::mix(a, b, 0.5f)},
        {p.pause + leg + p.pause * 0.5, b},
        {2.0 * p.pause + leg * 1.5, glm::mix(a, b, 0.5f)},
        {2.0 * (p.pause + leg), a},
    };
    for (const Case& c : cases) {
        // The position is asked for by time alone; the world has not been run to these times.
        const Vector3 got = mover->PositionAt(c.time);
        EXPECT_LT(glm::distance(got, c.at), 1e-3f) << c.time;
    }
    // In the scene it stands where the clock puts it.
    w.world.Seconds(3.3f);
    // The comparison uses the fixed-step clock, since the frame clock can be ahead of it by part
    // of a step.
    EXPECT_LT(glm::distance(mover->transform().position(), mover->PositionAt(w.world.time().fixedTime)), 1e-3f);
}

TEST(TowerBuilder, LaunchersAndTeleportsAreSetAsTheFileSays) {
    const TowerData& t = GustTower();
    TowerWorld w(t);
    for (const TowerLauncher& l : t.launchers) {
        // A launcher that was not built turns into a null here, so the assertion below can name
        // it.
        const auto* fly = w.engine.Find(l.id) ? w.engine.Find(l.id)->GetComponent<S_FlyPlayer>() : nullptr;
        ASSERT_TRUE(fly) << l.id;
        EXPECT_EQ(fly->typeFly, l.kind == TowerLauncherKind::Fan ? typeFly::Fly : typeFly::Jump);
        EXPECT_FLOAT_EQ(fly->power, l.power);
        // The push is stored as two transforms, and the vector from start to Finish must equal the
        // file's direction, length included.
        EXPECT_EQ(fly->Finish->position() - fly->start->position(), l.direction);
        EXPECT_TRUE(fly->coll && fly->coll->isTrigger());
    }
    for (const TowerTeleport& tp : t.teleports) {
        engine::Object* o = w.engine.Find(tp.id);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->tag, S_ConstName::ActionMap);
        ASSERT_TRUE(o->GetComponent<S_ActionGame>());
        EXPECT_EQ(o->GetComponent<S_ActionGame>()->Data, tp.data);
        EXPECT_EQ(o->GetComponent<S_ActionGame>()->ActionMap, ActionMap::Tele);
    }
}
