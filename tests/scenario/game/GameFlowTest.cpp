// The game flow controller on the real player: where continue, restart, reset and next
// stage put the player, and what they save.
#include <gtest/gtest.h>

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Game/S_MapManager.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "Scripts/UI/S_MenuUiGame.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "support/GameFixture.h"

using engine::Vector3;
using game::GameFixture;
using game::GameFixtureOptions;

namespace {

// Largest allowed distance on x and on z. It leaves room for small shifts as the player settles,
// yet is far below the 3 units the restart test walks away.
constexpr float kNear = 0.6f;

// Compares x and z and leaves height out, so the result does not depend on how the feet rest on
// the ground.
void ExpectStandsAt(const GameFixture& game, Vector3 where, const std::string& what) {
    const Vector3 feet = game.Feet();
    EXPECT_NEAR(feet.x, where.x, kNear) << what;
    EXPECT_NEAR(feet.z, where.z, kNear) << what;
}

struct ResumeCase {
    // Zero-based, so 1 is the second map; checkpoints are counted from 1, with 0 meaning that none
    // was reached.
    int map;
    int checkpoints;
    int saved;
    int expectedPoint;  // 0: the map's start, n: checkpoint volume n
};

}  // namespace

TEST(GameFlow, ContinueAndRestartResumeAtTheSavedCheckpointOfTheCurrentMap) {
    const ResumeCase cases[] = {
        {0, 4, 0, 0},
        {0, 10, 4, 4},
        {1, 4, 0, 0},     // map 2's own start, not map 1's
        {1, 10, 4, 4},
        {0, 4, 9, 4},     // beyond the map's checkpoints: the last one
    };
    for (const ResumeCase& c : cases) {
        // Each case builds its own game, because the saved map and checkpoint have to be in place
        // before the scene starts.
        GameFixtureOptions options;
        options.savedMap = c.map;
        options.checkpoints = c.checkpoints;
        options.savedCheckPoint = c.saved;
        GameFixture game(options);
        // Every message carries the case, for example "map 1 checkpoint 4", so a failure in the
        // loop can be traced to its row.
        const std::string what = "map " + std::to_string(c.map) + " checkpoint " + std::to_string(c.saved);
        // Uses expectedPoint and not the saved number: with 4 checkpoints and 9 saved, the point
        // asked for is 4.
        const Vector3 expected = game.RespawnPoint(c.map, c.expectedPoint);
        game.world.Frames(2);
        ExpectStandsAt(game, expected, "continue at the hand-over, " + what);
        EXPECT_EQ(game.hub->amountOfAdWatched, 2);
        EXPECT_TRUE(game.hub->playerAbleToMove());

        // Walk away, then restart: back behind the 10-frame loading panel.
        game.player.processing->transform().SetPosition(expected + Vector3(3.0f, 0.0f, 3.0f));
        game.world.Frames(2);
        game.mapManager->OnRestart();
        EXPECT_TRUE(game.loadingScreen->activeSelf());
        // Two frames are enough for the move but not for the panel, so the player is checked while
        // the loading screen still covers the scene.
        game.world.Frames(2);
        ExpectStandsAt(game, expected, "restart, " + what);
        // With the two frames above, this goes past the panel's full length, so it must have
        // closed itself.
        game.world.Frames(S_MenuUiGame::kFakeLoadingFrames);
        EXPECT_FALSE(game.loadingScreen->activeSelf());

        game.mapManager->Rw_ContinueGame();
        game.world.Frames(2);
        ExpectStandsAt(game, expected, "continue, " + what);
        // The stored play time is the engine time at which the run began, so right after
        // continuing it nearly equals the current time.
        EXPECT_NEAR(S_SavePref::GetTimePlay(), game.engine.time().time, 0.1) << "the run clock restarted";
    }
}

TEST(GameFlow, TheMenuStateStandsThePlayerOnTheCurrentMapsStart) {
    GameFixtureOptions options;
    options.savedMap = 1;
    // Saved on purpose although the menu must not use it: the player has to stand on the map's
    // start, not at checkpoint 2.
    options.savedCheckPoint = 2;
    // Stops the fixture from running on into play, which would leave no menu state to look at.
    options.runToHandOver = false;
    GameFixture game(options);
    ASSERT_TRUE(game.Until([&] { return game.mapManager->IsLoaded(); }));
    game.world.Seconds(0.2f);
    EXPECT_FALSE(game.loading->isLoaded);
    EXPECT_FALSE(game.player.processing->enabled());
    EXPECT_FALSE(game.player.touchPad->activeSelf());
    EXPECT_FALSE(game.player.gameUI->activeSelf());
    EXPECT_FALSE(game.hub->playerAbleToMove());
    EXPECT_FALSE(game.uiMove->activeSelf()) << "the menu's movement controls follow the permission";
    ExpectStandsAt(game, game.maps[1].start, "menu");
    // The default of -1 comes back when the key was never written, which tells "nothing written"
    // from a stored 0.
    EXPECT_EQ(engine::Prefs::GetInt("ReachedLevel", -1), -1) << "two entries: nothing written";

    // From here the same switches must have flipped: controls and game UI on, and the play camera
    // in place of the start camera.
    ASSERT_TRUE(game.UntilHandOver());
    EXPECT_TRUE(game.uiMove->activeSelf());
    EXPECT_TRUE(game.player.gameUI->activeSelf());
    EXPECT_TRUE(game.playCamera->activeSelf());
    EXPECT_FALSE(game.startCamera->activeSelf());
}

TEST(GameFlow, ResettingTheMapStartsItOverOrReturnsToTheMenu) {
    GameFixtureOptions options;
    // A non-zero checkpoint, so that the zeros expected after the reset prove it was overwritten.
    options.savedCheckPoint = 3;
    GameFixture game(options);
    // Leftover mission text, which the reset must clear at once, before the level has loaded
    // again.
    game.player.processing->currentCheckpointString = "Find the Key";

    // True leads back into play, false into the menu. Either way the level reloads with a delay,
    // so IsLoaded is false directly after the call.
    game.mapManager->OnResetMap(true);
    EXPECT_EQ(engine::Prefs::GetInt("ReachedLevel", -1), 0);
    EXPECT_FALSE(game.mapManager->IsLoaded());
    EXPECT_TRUE(game.player.processing->currentCheckpointString.empty());
    game.world.Seconds(S_MapManager::kLevelLoadSeconds + 0.1f);
    EXPECT_TRUE(game.mapManager->IsLoaded());
    EXPECT_EQ(S_SavePref::GetIdOrder(), 0);
    // Reading with -1 as default makes sure that a 0 was stored and that the key was not merely
    // removed.
    EXPECT_EQ(engine::Prefs::GetInt(S_ConstName::CheckPoint, -1), 0);
    EXPECT_TRUE(game.player.processing->enabled());
    ExpectStandsAt(game, game.maps[0].start, "reset into play");

    game.mapManager->OnResetMap(false);
    // The way to the menu takes the home delay on top of the level load, so both are waited for,
    // plus 0.1 s of margin.
    game.world.Seconds(S_MapManager::kLevelLoadSeconds + S_MapManager::kHomeDelaySeconds + 0.1f);
    EXPECT_FALSE(game.player.processing->enabled()) << "menu state";
    EXPECT_FALSE(game.player.touchPad->activeSelf());
    ExpectStandsAt(game, game.maps[0].start, "reset into the menu");
}

TEST(GameFlow, NextStageMarksTheRunAndEntersTheMenu) {
    GameFixture game;
    // Switched on first, so that finding it off afterwards shows that the next stage closed it.
    game.winScreen->SetActive(true);
    game.mapManager->OnNextStage();
    EXPECT_TRUE(S_SavePref::CheckRunNow());
    EXPECT_FALSE(game.winScreen->activeSelf());
    game.world.Seconds(S_MapManager::kLevelLoadSeconds + 0.1f);
    EXPECT_FALSE(game.player.processing->enabled());
    // The first entry belongs to the start of the scene and the second to this stage change.
    EXPECT_EQ(game.menu->menuEntries, 2);
}

TEST(GameFlow, SmallFlowOperations) {
    GameFixture game;
    // Moved away from 2 so that the value after the reset has to come from the reset.
    game.hub->amountOfAdWatched = 0;
    game.mapManager->ResetCheckPoint();
    // This reset stores -1, where resetting the whole map stores 0. The default is 0 here, so a
    // missing key would fail.
    EXPECT_EQ(engine::Prefs::GetInt(S_ConstName::CheckPoint, 0), -1);
    EXPECT_EQ(game.hub->amountOfAdWatched, 2);

    game.mapManager->OnContinue();
    // Advertisements on and prompts on: the continue offer asks first.
    EXPECT_EQ(game.popups->idAds, S_ConstName::Continue);

    // True takes the game UI away and false brings it back, while the play camera stays on.
    game.hub->SetCameraPlayer(true);
    EXPECT_FALSE(game.player.gameUI->activeSelf());
    EXPECT_TRUE(game.playCamera->activeSelf()) << "the start leaves the cameras as they are";
    game.hub->SetCameraPlayer(false);
    EXPECT_TRUE(game.player.gameUI->activeSelf());
    EXPECT_EQ(game.engine.targetFrameRate(), S_MapManager::kTargetFrameRate);
}

TEST(GameFlow, ALevelTableShorterThanTheMapsUsesItsLastEntryAndSaysSo) {
    GameFixtureOptions options;
    options.savedMap = 1;
    options.runToHandOver = false;
    GameFixture game(options);
    // One entry for two maps. The cut comes before the hand-over, so entering play is what meets
    // the short table.
    game.mapManager->levelDataInfo.resize(1);
    ASSERT_TRUE(game.UntilHandOver());
    EXPECT_EQ(engine::Prefs::GetInt("ReachedLevel", -1), 0) << "a one-entry table writes entry 0";
    EXPECT_TRUE(game.world.Logged("no level data for map id 1"));
    // Map id 1 falls back to index 0, the last entry left, so the start of map 1 is used even
    // though map 2 is current.
    EXPECT_EQ(game.mapManager->currentLevel().startPos, game.maps[0].start);

    // With no last entry to fall back on, currentLevel must still answer, with a start at the
    // origin, instead of indexing into the empty table.
    game.mapManager->levelDataInfo.clear();
    EXPECT_EQ(game.mapManager->currentLevel().startPos, Vector3(0.0f)) << "no table at all: the origin";
}
