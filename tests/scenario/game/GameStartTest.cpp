// The game scene from its start to play: the level load, the menu state, the loading
// overlay's hand-over and where the player resumes.
#include <gtest/gtest.h>

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Game/S_MapManager.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "support/GameFixture.h"

using game::GameFixture;
using game::GameFixtureOptions;

TEST(GameStart, AFreshGameHandsOverToPlayOnTheFirstMapsStart) {
    GameFixture game;
    ASSERT_TRUE(game.loading->isLoaded);
    EXPECT_TRUE(game.mapController->isCreateEnemy);
    EXPECT_TRUE(game.mapManager->IsLoaded());
    EXPECT_TRUE(game.player.processing->enabled());
    EXPECT_FALSE(game.loading->gameObject().activeSelf());
    EXPECT_TRUE(game.loading->UiInput->activeSelf());
    EXPECT_EQ(game.menu->menuEntries, 1);
    EXPECT_TRUE(game.world.Logged("StartLevel 0_map1"));
    game.world.Seconds(0.5f);
    EXPECT_NEAR(game.Feet().z, 0.0f, 0.5f);
    EXPECT_NEAR(game.Feet().x, 0.0f, 0.5f);
}
