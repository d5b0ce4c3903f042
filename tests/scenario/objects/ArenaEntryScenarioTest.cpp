// A map's arena entry and the furnished arena on the game fixture: the player walks in
// through the trigger with the map's count of bots, the doll's laser takes rivals that
// move while it watches until the arena is won, the exit brings the player back once, and
// a player who moves while it watches dies there and may come again to a fresh arena. The
// sim's watch counts each visit once.
#include <gtest/gtest.h>

#include "Scenes/autopilot/SimObjectWatch.h"
#include "Scenes/towers/TowerArenaBot.h"
#include "Scenes/towers/TowerBuilder.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Gameplay/S_MiniGame2.h"
#include "Scripts/Gameplay/TelePlayer.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "engine/core/Object.h"
#include "support/GameFixture.h"

using engine::Vector3;
using game::GameFixture;

namespace {

const Vector3 kArenaAt{5000.0f, 0.0f, 0.0f};
constexpr int kCountBot = 3;
constexpr int kWinBudget = 60 * 120;

struct Arena {
    TelePlayer* entry = nullptr;
    ArenaBuild build;
    SimObjectWatch watch;

    // Watched every frame, as the sim does.
    template <class P>
    bool Until(GameFixture& f, P done, int budget) {
        return f.Until([&] {
            watch.Observe();
            return done();
        }, budget);
    }
};

// The entry straight ahead of the map's start, its return point beside it.
void Open(GameFixture& f, Arena& a) {
    TowerData t;
    t.origin = f.maps[0].start;
    TowerArenaEntry e;
    e.id = "arena01";
    e.center = Vector3(0.0f, 1.5f, 6.0f);
    e.size = Vector3(3.0f, 3.0f, 2.0f);
    e.posStart = Vector3(4.0f, 0.0f, 3.0f);
    e.countBot = kCountBot;
    t.objects.arena = e;
    a.entry = TowerArenaBuilder::BuildEntry(f.engine, t, f.maps[0].root->transform());
    GameData g;
    g.arenaOrigin = kArenaAt;
    g.posTeleMinigame = kArenaAt;
    g.arenaVariants = {"ring", "pillars", "bridges"};
    a.build = TowerBuilder::BuildArena(f.engine, g);
    f.mapController->miniGame = a.build.miniGame;
    f.mapController->listMiniGame = a.build.variants;
    f.mapController->posTeleMinigame = a.build.posTeleMinigame;
    a.watch.Begin(f.player.booster, f.player.processing);
}

void WalkIn(GameFixture& f, Arena& a) {
    f.Stick({0, 1});
    ASSERT_TRUE(a.Until(f, [&] { return f.mapController->isInMiniGame; }, 120)) << "walking in sends the player";
    f.ReleaseStick();
}

}  // namespace

TEST(ArenaEntry, TheTriggerSendsThePlayerInAndTheExitBringsItBackOnce) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    f.mapController->countBot = 8;
    Arena a;
    Open(f, a);
    WalkIn(f, a);
    EXPECT_EQ(f.mapController->countBot, kCountBot) << "the map's own count";
    EXPECT_LT(glm::distance(f.Feet(), kArenaAt), 1.0f);
    // Map id 0 shows the third variant, alone.
    for (int v = 0; v < 3; ++v) EXPECT_EQ(a.build.variants[static_cast<std::size_t>(v)]->activeSelf(), v == 2) << v;
    EXPECT_TRUE(a.build.courses[2].doll->isActiveAndEnabled());

    // Standing still, the player is safe while the rivals who stop late fall to the laser.
    ASSERT_TRUE(a.Until(f, [&] { return f.mapController->botDie >= kCountBot; }, kWinBudget));
    EXPECT_FALSE(f.player.processing->isDie);
    EXPECT_TRUE(a.Until(f, [&] { return f.hub->winMiniGameScreen->activeSelf(); }, 60 * 4)) << "won";
    int down = 0;
    for (const TowerArenaBot* bot : a.build.courses[2].bots) down += bot->alive() ? 0 : 1;
    EXPECT_GE(down, kCountBot);
    EXPECT_EQ(f.mapController->botDie, kCountBot) << "counted up to the win, no further";

    f.hub->winMiniGameScreen->SetActive(false);
    f.mapController->RemovePlayerInMiniGame();
    a.Until(f, [] { return false; }, 2);
    EXPECT_FALSE(f.mapController->isInMiniGame);
    EXPECT_LT(glm::distance(f.Feet(), f.maps[0].start + Vector3(4.0f, 0.0f, 3.0f)), 1.0f) << "back beside the entry";
    EXPECT_FALSE(a.entry->canUse);
    EXPECT_FALSE(a.entry->effect->activeSelf()) << "its glow goes out";

    // Through the entry again: it is spent for this scene.
    f.player.body->transform().SetPosition(f.maps[0].start + Vector3(0.0f, 0.0f, 3.0f));
    f.Stick({0, 1});
    a.Until(f, [] { return false; }, 90);
    f.ReleaseStick();
    EXPECT_FALSE(f.mapController->isInMiniGame);
    const SimObjectCounts& c = a.watch.counts();
    EXPECT_EQ(c.arenaEntered, 1);
    EXPECT_EQ(c.arenaWon, 1);
    EXPECT_EQ(c.arenaLeft, 1);
    EXPECT_EQ(c.arenaLost, 0);
    EXPECT_EQ(c.arenaBotsKilled, kCountBot);
}

TEST(ArenaEntry, APlayerMovingWhileTheDollWatchesIsLaseredAndTheVisitEndsInADeath) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    f.popupHand->answer = game::PopupHand::Answer::Refuse;
    Arena a;
    Open(f, a);
    WalkIn(f, a);
    // Round and round the course's start, never stopping.
    f.Stick({1, 0});
    ASSERT_TRUE(a.Until(f, [&] { return f.player.processing->isDie; }, 60 * 30));
    f.ReleaseStick();
    EXPECT_TRUE(a.Until(f, [&] { return !f.mapController->isInMiniGame; }, 60 * 3)) << "a death closes the arena";
    EXPECT_EQ(a.watch.counts().arenaEntered, 1);
    EXPECT_EQ(a.watch.counts().arenaLost, 1);
    EXPECT_EQ(a.watch.counts().arenaLeft, 0);

    // A death leaves the entry usable: the next visit starts over, green and every rival up.
    EXPECT_TRUE(a.entry->canUse);
    ASSERT_TRUE(a.Until(f, [&] { return !f.player.processing->isDie && f.hub->playerAbleToMove(); }, 60 * 5));
    WalkIn(f, a);
    EXPECT_EQ(a.watch.counts().arenaEntered, 2);
    EXPECT_TRUE(a.build.courses[2].doll->IsCanRun());
    for (const TowerArenaBot* bot : a.build.courses[2].bots) EXPECT_TRUE(bot->alive() && bot->isActiveAndEnabled());
}
