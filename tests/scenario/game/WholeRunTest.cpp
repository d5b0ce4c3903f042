// A whole run as a person plays it: from the hand-over up the first map through its
// checkpoints to the goal, then on to the next map within the scene.
#include <gtest/gtest.h>

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "engine/core/Object.h"
#include "support/GameFixture.h"

using game::GameFixture;

TEST(WholeRun, UpTheFirstMapToItsGoalThenOnToTheNextMap) {
    GameFixture game;
    game.Stick(engine::Vector2(0.0f, 1.0f));
    ASSERT_TRUE(game.Until([&] { return game.Feet().z > game.maps[0].goal->transform().position().z + 1.0f; },
                           60 * 40));
    game.ReleaseStick();
    EXPECT_EQ(S_SavePref::GetIdOrder(), 4) << "every checkpoint saved on the way";
    for (const S_PointCheckOrder* marker : game.maps[0].markers) EXPECT_TRUE(marker->isReached);
    EXPECT_EQ(game.mapController->idPointCurrent, 3) << "the last checkpoint's zone";
    game.world.Seconds(3.0f);

    // The win panel's next map, as the menu runs it.
    game.mapController->LevelUpMap();
    game.hub->SetPlayerAbleToMove(false);
    game.player.body->SetActive(false);
    game.loading->LoadMap();
    game.mapController->TurnMap(-1, true);
    ASSERT_TRUE(game.Until([&] { return game.mapController->isCreateEnemy; }));
    game.mapController->SetOnCheckPoint(S_SavePref::GetIdCheckPoint());
    game.player.processing->OnSetLatestLocation(0, false, true, false);
    game.player.body->SetActive(true);
    ASSERT_TRUE(game.Until([&] { return game.loading->isLoaded; }));

    EXPECT_EQ(S_SavePref::GetIdMap(), 1);
    EXPECT_EQ(S_SavePref::GetIdOrder(), 0) << "the new map keeps its own progress";
    EXPECT_TRUE(game.mapController->CheckUnlocked(1));
    EXPECT_TRUE(game.maps[1].root->activeSelf());
    EXPECT_FALSE(game.maps[0].root->activeSelf());
    game.world.Seconds(0.5f);
    EXPECT_NEAR(game.Feet().x, game.maps[1].start.x, 0.6f);
    EXPECT_NEAR(game.Feet().z, game.maps[1].start.z, 0.6f);
    EXPECT_TRUE(game.hub->playerAbleToMove());

    // And the new map plays: its first checkpoint saves under its own key.
    game.Stick(engine::Vector2(0.0f, 1.0f));
    ASSERT_TRUE(game.Until([&] { return S_SavePref::GetIdOrder() == 1; }, 60 * 15));
    game.ReleaseStick();
    S_SavePref::SetIdMap(0);
    EXPECT_EQ(S_SavePref::GetIdOrder(), 4);
}
