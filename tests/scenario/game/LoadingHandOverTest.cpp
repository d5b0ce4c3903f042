// The game scene's loading overlay: the hand-over to play, its 5 s fallback when the
// map's enemies are late, the map-switch overlay, and the deferred starts that wait
// for them.
#include <gtest/gtest.h>

#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_MapManager.h"
#include "Scripts/Gameplay/S_StartGame.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "support/GameFixture.h"

using game::GameFixture;
using game::GameFixtureOptions;

namespace {

// Options for a game that stays in its loading phase, so a test can change something before the
// hand-over and then run to it itself.
GameFixtureOptions Held() {
    GameFixtureOptions o;
    o.runToHandOver = false;
    return o;
}

// Counts its deferred calls and when the overlay let them through.
class DeferredProbe : public S_StartGame {
public:
    // Separate counters, because awake and start are expected once while enable is expected once
    // per enabling.
    int awakes = 0, enables = 0, starts = 0;
    // Holds what the latest enable call saw, so it tells whether the overlay had finished at that
    // moment and not just by the end of the test.
    bool loadedAtEnable = false;
    void IAwake() override { ++awakes; }
    void IOnEnable() override {
        ++enables;
        // The overlay instance is checked first, since the call may come while none exists.
        loadedAtEnable = S_LoadingUi::Ins && S_LoadingUi::Ins->isLoaded;
    }
    void IStart() override { ++starts; }
};

}  // namespace

TEST(LoadingHandOver, WaitsForTheShopDataThenContinuesTheRun) {
    GameFixture game(Held());
    // Set before any further frame runs, so the shop's data stays unfinished and the overlay has
    // to wait.
    game.shop->holdData = true;
    game.world.Seconds(3.0f);
    EXPECT_FALSE(game.loading->isLoaded) << "the shop's data is not built";
    // The bar must rest at its starting fill, and the data must have been requested once, not
    // again on every frame of the wait.
    EXPECT_FLOAT_EQ(game.loading->img->fillAmount, S_LoadingUi::kStartFill);
    EXPECT_EQ(game.shop->dataBuilds, 1);
    // Finishing the data by hand removes the one thing being waited for, so the hand-over has to
    // follow within 60 frames.
    game.shop->isGetdataDone = true;
    ASSERT_TRUE(game.UntilHandOver(60));
    EXPECT_FALSE(S_SavePref::CheckRunNow());
    EXPECT_TRUE(game.loading->shoppopup->activeSelf());
    // canLoad stays false on the normal way in; the five-second fallback is what sets it.
    EXPECT_FALSE(game.loading->canLoad);
    EXPECT_EQ(game.EventParameter("level_start", "level"), "0_map1");
    EXPECT_EQ(game.EventParameter("level_start", "map_id"), "_map0");
    EXPECT_EQ(game.EventParameter("level_start", "time_played"), "0");
}

TEST(LoadingHandOver, AMapWhoseEnemiesNeverComeStartsAfterFiveSecondsAndReportsIt) {
    GameFixtureOptions options = Held();
    // Without map data on the map's root the enemies are never created, which leaves the fallback
    // as the way into play.
    options.mapDataOnRoot = false;
    GameFixture game(options);
    // The shop, the level load and the settling take about a second; then 5 s more.
    game.world.Seconds(5.5f);
    EXPECT_FALSE(game.loading->isLoaded);
    ASSERT_TRUE(game.UntilHandOver(60 * 2));
    EXPECT_TRUE(game.loading->canLoad);
    EXPECT_FALSE(game.mapController->isCreateEnemy);
    // The analytics manager sends names in lower case.
    EXPECT_EQ(game.EventParameter("loadfirstgame", "isLoaded"), "False");
    EXPECT_EQ(game.EventParameter("loadfirstgame", "isLoadEnemy"), "False");
    EXPECT_EQ(game.EventParameter("loadfirstgame", "isCreateEnemy"), "False");
    EXPECT_TRUE(game.world.Logged("has no map data"));
}

TEST(LoadingHandOver, AMapWithoutRacersStillPreparesAndHandsOverWithoutTheFallback) {
    GameFixtureOptions options = Held();
    // No racers at all, unlike missing map data: preparation can still finish, so the fallback
    // must not be needed.
    options.withEnemies = false;
    GameFixture game(options);
    ASSERT_TRUE(game.UntilHandOver());
    EXPECT_FALSE(game.loading->canLoad);
    EXPECT_TRUE(game.mapController->aiControllers.empty());
    const auto names = game.EventNames();
    // The report belongs to the fallback, so none may have been sent.
    EXPECT_EQ(std::count(names.begin(), names.end(), "loadfirstgame"), 0);
}

TEST(LoadingHandOver, DeferredStartsRunOnlyAfterTheHandOver) {
    GameFixture game(Held());
    game.engine.BeginBatch();
    auto* probe = game.world.Create("Probe").AddComponent<DeferredProbe>();
    game.engine.EndBatch();
    game.world.Frames(30);
    // Adds a second enabling while the first is still waiting; both must be kept and delivered
    // later.
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    game.world.Frames(30);
    // No counter can go below zero, so a sum of 0 means that none of the three calls came through.
    EXPECT_EQ(probe->awakes + probe->enables + probe->starts, 0);
    ASSERT_TRUE(game.UntilHandOver());
    // The deferred calls are given one frame after the hand-over to arrive.
    game.world.Frames(1);
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 2) << "each enabling its own, both after the hand-over";
    EXPECT_EQ(probe->starts, 1);
    EXPECT_TRUE(probe->loadedAtEnable);
}

TEST(LoadingHandOver, TheMapSwitchOverlayEndsAndDeferredStartsEnabledDuringItRun) {
    GameFixture game;
    game.engine.BeginBatch();
    auto* probe = game.world.Create("Probe").AddComponent<DeferredProbe>();
    game.engine.EndBatch();
    game.world.Frames(2);
    // Baseline for the counts below: in a game already in play the first enable goes through
    // without waiting.
    ASSERT_EQ(probe->enables, 1);

    // The overlay goes up before the map is switched, so the switch happens behind it.
    game.loading->LoadMap();
    game.mapController->TurnMap(1, true);
    game.world.Frames(2);
    EXPECT_FALSE(game.loading->isLoaded);
    // A map switch fills its bar from 0, unlike the first load, which begins at kStartFill.
    EXPECT_FLOAT_EQ(game.loading->img->fillAmount, 0.0f);
    EXPECT_TRUE(game.world.Logged("Loading1"));
    // Enabled again while the overlay shows, so this call has to wait although the scene was in
    // play before.
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    game.world.Frames(2);
    EXPECT_EQ(probe->enables, 1) << "not while the overlay shows";

    // Waits for the overlay to close by itself, for at most 120 frames.
    ASSERT_TRUE(game.Until([&] { return !game.loading->gameObject().activeSelf(); }, 120));
    EXPECT_TRUE(game.world.Logged("Loading2"));
    EXPECT_TRUE(game.loading->isLoaded) << "play goes on after a switch within the scene";
    game.world.Frames(1);
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(game.shop->skinMaps.size(), 1u) << "the new map's skins were placed";
}

TEST(LoadingHandOver, AMapSwitchOverlayCutShortLeavesTheSceneLoaded) {
    GameFixture game;
    game.loading->LoadMap();
    game.world.Frames(2);
    EXPECT_FALSE(game.loading->isLoaded);
    // Ends the overlay in the middle of a switch. As the scene had already been handed over once,
    // isLoaded must return to true, or deferred starts would go on waiting.
    game.loading->TurnOffLoading();
    EXPECT_FALSE(game.loading->gameObject().activeSelf());
    EXPECT_TRUE(game.loading->isLoaded);
}

TEST(LoadingHandOver, TurningTheOverlayOffBeforeTheFirstHandOverLoadsNothing) {
    GameFixture early(Held());
    early.world.Frames(2);
    // The same call before any hand-over must leave isLoaded false, since there is no earlier play
    // to return to.
    early.loading->TurnOffLoading();
    EXPECT_FALSE(early.loading->isLoaded);
}
