// Deaths and the way back on the game fixture: the lives check, the revival skip, the
// facing after a respawn, the fall reference after every placement, and a player that
// goes away while a death is pending.
#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/UserInput/S_CameraController.h"
#include "Scripts/Player/S_PlayerDie.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "scenario/player/RunProcessingSupport.h"

using engine::Vector3;
using game::GameFixture;
using game::GameFixtureOptions;
using namespace runsupport;

namespace {

// A fall into the void that kills: the body in the air, 25 below where it last stood.
void FallToDeath(GameFixture& f) {
    f.player.body->transform().SetPosition(kVoid);
    f.player.processing->isJumpDown = true;
    f.player.processing->posYCurrent = kVoid.y + 25.0f;
    f.world.PhysicsSteps(1);
}

float ModelYaw(const GameFixture& f) {
    return f.player.model->eulerAngles().y;
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(PlayerLives, CheckpointsZeroAndOneRespawnAtOnceFromTwoOnARevivalIsOffered) {
    const std::pair<int, bool> rows[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (auto [saved, revival] : rows) {
        SCOPED_TRACE(saved);
        GameFixture f({.savedCheckPoint = saved});
        ASSERT_TRUE(f.UntilHandOver());
        f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
        // Within the booster gap: no jet-pack offer on the way down.
        f.popups->timeCurrentShowBooster = engine::Time::time();
        Place(f, kVoid);
        FallToDeath(f);
        f.world.PhysicsSteps(30);  // past the fall death's wait
        EXPECT_EQ(Shown(f, PopupName::revival), revival ? 1 : 0);
        EXPECT_EQ(f.player.processing->isDie, revival) << "waits for the offer, or is back";
        if (!revival) ExpectNear(f.Feet(), f.RespawnPoint(0, saved), 0.3f);
        EXPECT_EQ(EventCount(f, "level_failed"), 1);
    }
}

TEST(PlayerLives, ARevivalOfferThatCannotOpenRespawnsAtOnce) {
    GameFixture f({.savedCheckPoint = 3});
    ASSERT_TRUE(f.UntilHandOver());
    f.popupHand->answer = game::PopupHand::Answer::Refuse;
    Place(f, kVoid);
    FallToDeath(f);
    f.world.PhysicsSteps(30);
    EXPECT_EQ(Shown(f, PopupName::revival), 1);
    EXPECT_FALSE(f.player.processing->isDie);
    ExpectNear(f.Feet(), f.RespawnPoint(0, 3), 0.3f);
}

TEST(PlayerRevival, TheSkipLandsJustAboveTheNextPointSavesItAndReports) {
    struct Row {
        int saved;
        int landsOn;  // checkpoint whose respawn point the skip lands on
        int savedAfter;
        bool raised;
        const char* passed;
        const char* started;
    };
    const Row rows[] = {
        {5, 6, 6, true, "5_map0", "6_map1"},
        {0, 0, 0, false, "-1_map0", "0_map1"},  // from the map's start: the start
        {8, 8, 8, true, "7_map0", "8_map1"},    // the last checkpoint: clamped
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.saved);
        GameFixture f({.savedCheckPoint = row.saved, .checkpoints = 8});
        ASSERT_TRUE(f.UntilHandOver());
        f.player.processing->OnSetLatestLocation(-1, true, true, true);
        const Vector3 expected = f.RespawnPoint(0, row.landsOn) + Vector3(0.0f, row.raised ? 0.2f : 0.0f, 0.0f);
        ExpectNear(f.Feet(), expected, 1e-4f);
        EXPECT_EQ(S_SavePref::GetIdOrder(), row.savedAfter);
        EXPECT_EQ(f.player.processing->playerOrder->idOrder, row.savedAfter);
        EXPECT_EQ(f.EventParameter("level_passed", "level"), row.passed);
        EXPECT_EQ(f.EventParameter("level_passed", "map_id"), "1");
        EXPECT_EQ(f.EventParameter("level_start", "level"), row.started);
        EXPECT_EQ(f.EventParameter("level_start", "map_id"), "1");
        EXPECT_FALSE(f.EventParameter("level_start", "time_played").empty());
    }
}

// Away from the start the player and the camera take the checkpoint's yaw; on the start
// of the current map (whichever map it is) the start's facing.
TEST(PlayerRespawn, TheFacingFollowsTheCheckpointOrTheCurrentMapsStart) {
    struct Row {
        int map;
        int saved;
        float modelYaw;
        float cameraYaw;
    };
    const Row rows[] = {{0, 3, 90.0f, 90.0f}, {0, 0, 180.0f, 0.0f}, {1, 0, 180.0f, 0.0f}, {1, 2, 90.0f, 90.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.map << "/" << row.saved);
        GameFixture f({.savedMap = row.map, .savedCheckPoint = row.saved});
        ASSERT_TRUE(f.UntilHandOver());
        // The rule tells the start by x: the checkpoints stand aside of it.
        for (engine::Object* volume : f.maps[row.map].volumes)
            volume->transform().SetPosition(volume->transform().position() + Vector3(3.0f, 0.0f, 0.0f));
        for (S_PointCheckOrder* marker : f.maps[row.map].markers) marker->rotation = 90.0f;
        f.player.processing->OnSetLatestLocation(0, true, true, false);
        EXPECT_NEAR(ModelYaw(f), row.modelYaw, 0.01f);
        EXPECT_NEAR(f.player.cameraController->targetAngle.y, row.cameraYaw, 0.01f);
        ExpectNear(f.Feet(), f.RespawnPoint(row.map, row.saved), 1e-4f);
    }
}

TEST(PlayerRespawn, AFallDeathThatRespawnsAtOnceKeepsTheCheckpointsCameraYaw) {
    GameFixture f({.savedCheckPoint = 1});
    ASSERT_TRUE(f.UntilHandOver());
    f.maps[0].markers[0]->rotation = 45.0f;
    engine::Transform& point = f.maps[0].volumes[0]->transform();
    point.SetPosition(point.position() + Vector3(3.0f, 0.0f, 0.0f));
    Place(f, kVoid);
    FallToDeath(f);
    f.world.PhysicsSteps(30);
    ASSERT_FALSE(f.player.processing->isDie);
    EXPECT_NEAR(f.player.cameraController->targetAngle.y, 45.0f, 0.01f);
    EXPECT_NEAR(ModelYaw(f), 45.0f, 0.01f);
}

// Being put somewhere is never a fall, whatever the reference height was before.
TEST(PlayerRespawn, EveryPlacementStartsANewFallReference) {
    struct Row {
        const char* label;
        void (*place)(GameFixture&);
    };
    const Row rows[] = {
        {"respawn", [](GameFixture& f) { f.player.processing->OnSetLatestLocation(-1, false, true, false); }},
        {"skip", [](GameFixture& f) { f.player.processing->OnSetLatestLocation(-1, true, true, true); }},
        {"home", [](GameFixture& f) { f.player.processing->OnSetHomeLocation(); }},
        {"start of the map", [](GameFixture& f) { f.player.processing->OnResetPlayerPosition(); }},
        {"teleport facing",
         [](GameFixture& f) {
             f.player.body->transform().SetPosition(f.Feet() + Vector3(0.0f, -40.0f, 0.0f));
             f.player.processing->RotationPlayer(f.maps[0].teleTarget->gameObject().transform());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        GameFixture f({.savedCheckPoint = 2});
        ASSERT_TRUE(f.UntilHandOver());
        Freeze(f);
        S_PlayerProcessing* p = f.player.processing;
        p->posYCurrent = f.Feet().y + 100.0f;
        row.place(f);
        EXPECT_FLOAT_EQ(p->posYCurrent, f.Feet().y);
        EXPECT_EQ(p->falling, 0.0f);
        p->isJumpDown = true;
        f.world.PhysicsSteps(2);
        EXPECT_FALSE(p->isDie);
    }
}

TEST(PlayerRespawn, TheStartOfAMapClearsTheSavedCheckpointAndPutsThePlayerOnItsStart) {
    GameFixture f({.savedMap = 1, .savedCheckPoint = 3});
    ASSERT_TRUE(f.UntilHandOver());
    f.player.processing->OnResetPlayerPosition();
    EXPECT_EQ(S_SavePref::GetIdOrder(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("CheckPoint", -5), 0);
    ExpectNear(f.Feet(), f.RespawnPoint(1, 0), 1e-4f);
    EXPECT_EQ(f.hub->amountOfAdWatched, 2);

    f.player.body->transform().SetPosition(f.Feet() + Vector3(3.0f, 0.0f, 30.0f));
    f.player.processing->OnSetHomeLocation();
    ExpectNear(f.Feet(), f.RespawnPoint(1, 0), 1e-4f);
    EXPECT_NEAR(f.player.cameraController->targetAngle.y, 180.0f, 0.01f);
    EXPECT_EQ(f.player.processing->playerOrder->idOrder, 0);
}

// --- a player that goes away while a death is pending ---

TEST(PlayerDeathLifetime, ADeactivatedPlayersPendingFallDeathDoesNotRunLater) {
    GameFixture f({.savedCheckPoint = 1});
    ASSERT_TRUE(f.UntilHandOver());
    S_PlayerProcessing* p = f.player.processing;
    ASSERT_EQ(p->bodyPlayer, f.player.ragdoll);
    Place(f, kVoid);
    FallToDeath(f);
    ASSERT_TRUE(p->isWaitDie);
    f.player.body->SetActive(false);
    f.world.Seconds(1.0f);
    f.player.body->SetActive(true);
    p->SetGround(true);
    f.world.Seconds(1.0f);
    EXPECT_EQ(p->bodyPlayer->timesTurnedOn, 0);
    EXPECT_FALSE(p->isWaitDie);
}

TEST(PlayerDeathLifetime, ADestroyedPlayersTimersAndPendingDeathsNeverRun) {
    GameFixture f({.savedCheckPoint = 1});
    ASSERT_TRUE(f.UntilHandOver());
    f.popupHand->answer = game::PopupHand::Answer::Refuse;
    Volume(f, "DeadZone", "DeadZone", kVoid, {2.0f, 2.0f, 2.0f});
    f.world.PhysicsSteps(1);
    // A dead-zone death (2 s), its guard, and a jet-pack let-go timer all pending.
    Place(f, kVoid + Vector3(0.0f, -1.0f, 0.0f));
    ASSERT_TRUE(f.player.processing->isDie);
    f.player.processing->SetBooster(true);
    f.player.processing->SetBooster(false);
    // The whole player goes: the body and its camera rig.
    engine::Object::Destroy(&f.player.cameraController->gameObject());
    engine::Object::Destroy(f.player.body);
    f.world.Seconds(3.0f);
    SUCCEED() << "nothing ran on the destroyed player";
}
