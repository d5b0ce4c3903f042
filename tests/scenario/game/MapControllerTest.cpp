// The map controller in the game scene: which map is current and unlocked, checkpoint
// markers, the racers' pool and activity slots, the win celebration and the mini game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Enemy/S_PointCheck.h"
#include "Scripts/Enemy/S_PointManager.h"
#include "Scripts/Gameplay/S_MapData.h"
#include "Scripts/Gameplay/S_MapFirst.h"
#include "Scripts/Gameplay/TelePlayer.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "support/GameFixture.h"

using engine::Vector3;
using game::GameFixture;
using game::GameFixtureOptions;

namespace {

// Defaults with a chosen number of racer zones and, if wanted, a saved checkpoint, which decides
// the zone that respawns use.
GameFixtureOptions Zones(int zones, int savedCheckPoint = 0) {
    GameFixtureOptions o;
    o.zones = zones;
    o.savedCheckPoint = savedCheckPoint;
    return o;
}

// The zone a racer was last placed at, told by its z (zones stand kZoneGap apart).
int ZoneOf(const S_AiController& ai) {
    const float z = ai.transform().position().z;
    // Rounds to the nearest zone, so a racer set down a little off centre still counts: 2.3 gaps
    // beyond the first zone gives 2. The answer holds as long as the offset stays under half a
    // gap.
    return static_cast<int>(std::lround((z - GameFixture::kZoneFirstZ) / GameFixture::kZoneGap));
}

}  // namespace

TEST(MapController, ASavedMapBeyondTheLastMakesTheLastCurrent) {
    GameFixtureOptions options;
    // The scene has two maps, so index 7 has to come down to 1. The corrected index is also saved,
    // so the next start does not meet the 7 again.
    options.savedMap = 7;
    GameFixture game(options);
    EXPECT_EQ(game.mapController->currentMap, 1);
    EXPECT_EQ(S_SavePref::GetIdMap(), 1);
    EXPECT_TRUE(game.maps[1].root->activeSelf());
    EXPECT_FALSE(game.maps[0].root->activeSelf());
    EXPECT_TRUE(game.mapController->CheckUnlocked(1));

    // Asks for no particular map, so both the index and the active root must stay as they were.
    game.mapController->TurnMap(-1, false);
    EXPECT_EQ(game.mapController->currentMap, 1) << "-1 keeps the current map";
    EXPECT_TRUE(game.maps[1].root->activeSelf());
}

TEST(MapController, LevelUpOnTheLastMapWrapsToTheFirst) {
    GameFixtureOptions options;
    options.savedMap = 1;
    GameFixture game(options);
    // Both flags set, so the saved list can be compared unchanged after the wrap from map 1 to map
    // 0.
    game.mapController->listMapUnlocked = {1, 1};
    // Changes the current index and the save but not the scene: the old map's root stays active
    // until TurnMap is called with -1, which shows whatever map is now current.
    game.mapController->LevelUpMap();
    EXPECT_EQ(game.mapController->currentMap, 0);
    EXPECT_EQ(S_SavePref::GetIdMap(), 0);
    EXPECT_EQ(S_SavePref::GetDataListMapUnlocked(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(game.maps[1].root->activeSelf()) << "the caller switches the map on";
    game.mapController->TurnMap(-1, true);
    EXPECT_TRUE(game.maps[0].root->activeSelf());
    EXPECT_FALSE(game.maps[1].root->activeSelf());
}

TEST(MapController, SuggestsTheFirstLockedMap) {
    // Flags as the unlock list holds them, and the map that should be offered. In the last row the
    // list {1} is shorter than the two maps, and the missing flag counts as locked, so map 1 is
    // offered.
    struct Case {
        std::vector<int> flags;
        int offered;  // -1: nothing
    } cases[] = {{{1, 0}, 1}, {{0, 1}, 0}, {{1, 1}, -1}, {{1}, 1}};
    GameFixture game;
    for (const Case& c : cases) {
        // One game serves all rows, so popups from the row before have to be cleared or the size
        // check would count them.
        game.popups->history.clear();
        game.mapController->listMapUnlocked = c.flags;
        game.mapController->ShowSuggestMap();
        if (c.offered < 0) {
            EXPECT_TRUE(game.popups->history.empty());
            continue;
        }
        // Stops the test if there is no entry, since the lines below read the first one.
        ASSERT_EQ(game.popups->history.size(), 1u);
        EXPECT_EQ(game.popups->history[0].name, PopupName::unlockMap);
        EXPECT_FALSE(game.popups->history[0].isPauseGame);
        EXPECT_TRUE(game.popups->history[0].isShowBG);
        // The popup gets the offered map's index as its single parameter.
        EXPECT_EQ(game.popups->history[0].ob, std::vector<int>{c.offered});
    }
}

TEST(MapController, AnUnlockListShorterThanTheMapsGrowsWhenAMapOpens) {
    GameFixture game;
    // One flag for two maps. Opening map 1 must lengthen the list and set the new flag, and the
    // short list is logged.
    game.mapController->listMapUnlocked = {1};
    game.mapController->TurnMap(1, false);
    EXPECT_EQ(game.mapController->listMapUnlocked, (std::vector<int>{1, 1}));
    EXPECT_TRUE(game.world.Logged("the unlock list holds 1 flags"));
    // An index past the end of the list answers false instead of reading beyond it.
    EXPECT_FALSE(game.mapController->CheckUnlocked(5));
}

TEST(MapController, MarkersAreNumberedAndColouredFromTheSavedCheckpoint) {
    GameFixtureOptions options;
    options.savedCheckPoint = 2;
    GameFixture game(options);
    const auto& markers = game.maps[0].markers;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // Orders start at 1 while the array starts at 0, so with checkpoint 2 saved the markers at
        // index 0 and 1 are the reached ones.
        EXPECT_EQ(markers[i]->order, static_cast<int>(i) + 1);
        EXPECT_EQ(markers[i]->isReached, i < 2) << i;
        // Look and flag must agree: a reached marker wears the reached material, any other the
        // unreached one.
        EXPECT_EQ(markers[i]->renderCheckPoint->sharedMaterial(), i < 2 ? game.reachedLook() : game.unreachedLook())
            << i;
    }
    // Far beyond the four checkpoints: the saved order becomes 4, and the last marker is reached
    // along with it.
    game.mapController->SaveIdOrder(99);
    EXPECT_EQ(S_SavePref::GetIdOrder(), 4) << "clamped to the map's checkpoints";
    EXPECT_TRUE(markers[3]->isReached);
    // Both lookups clamp instead of failing: anything too low gives the first element and anything
    // too high the last.
    EXPECT_EQ(game.mapController->GetPointOrder(-3), game.maps[0].data->ListCheckPoints.front());
    EXPECT_EQ(game.mapController->GetPointOrder(40), game.maps[0].data->ListCheckPoints.back());
    EXPECT_EQ(game.mapController->GetCheckPoint(0), markers.front());
    EXPECT_EQ(game.mapController->GetCheckPoint(9), markers.back());
    int idOrder = 0;
    std::string mission;
    // Without a mission the marker still reports its order, and the text comes back empty.
    markers[1]->Mission = MissionCheckPoint::none;
    markers[1]->GetDataCheckPoint(idOrder, mission);
    EXPECT_EQ(idOrder, 2);
    EXPECT_EQ(mission, "");
}

TEST(MapController, AMarkerSlotLeftEmptyIsSkippedAndSaid) {
    GameFixtureOptions options;
    options.runToHandOver = false;
    options.savedCheckPoint = 3;
    GameFixture game(options);
    // Index 1 is checkpoint 2. The slot is emptied before the hand-over, so the preparation for
    // play has to cope with the hole.
    game.maps[0].data->listTransformOrders[1] = nullptr;
    // Switching away and back makes map 0 go through its setup again, now with the slot empty.
    game.mapController->TurnMap(1, false);
    game.mapController->TurnMap(0, false);
    ASSERT_TRUE(game.UntilHandOver());
    EXPECT_TRUE(game.world.Logged("checkpoint 2 of the map has no marker"));
    // The third marker is still coloured, so the pass continues beyond the hole instead of
    // stopping at it.
    EXPECT_TRUE(game.maps[0].markers[2]->isReached);
    // Saving and turning on the checkpoint without a marker must both work; the order is stored
    // even though there is nothing to colour.
    game.mapController->SaveIdOrder(2);
    game.mapController->TurnCheckpoint(2);
    EXPECT_EQ(S_SavePref::GetIdOrder(), 2);
    EXPECT_EQ(game.mapController->GetCheckPoint(2), nullptr);
}

TEST(MapController, ReachingACheckpointMakesItsZoneCurrentOnce) {
    GameFixture game(Zones(4));
    auto& map = game.maps[0];
    // Checkpoints are recognised by their volume's transform. The first one becomes current
    // without a spawn run in its zone.
    game.mapController->CheckPointReset(&map.volumes[0]->transform());
    EXPECT_EQ(game.mapController->idPointCurrent, 0);
    EXPECT_EQ(map.zones[0]->spawnRuns, 0) << "zone 0 is never started this way";

    // Reported twice in a row, as when the player touches the volume again; the zone may start its
    // racers just once.
    game.mapController->CheckPointReset(&map.volumes[3]->transform());
    game.mapController->CheckPointReset(&map.volumes[3]->transform());
    EXPECT_EQ(game.mapController->idPointCurrent, 3);
    EXPECT_EQ(map.zones[3]->spawnRuns, 1);

    // The goal's transform is not in the list of checkpoints, so the current point becomes -1
    // instead of keeping 3.
    game.mapController->CheckPointReset(&map.goal->transform());
    EXPECT_EQ(game.mapController->idPointCurrent, -1) << "not a checkpoint of the map";
}

TEST(MapController, AStartedZonePlacesFiveRacersTwoSecondsApartThenStops) {
    GameFixture game;
    // Times are measured from here, because the engine clock has already run through the loading.
    const double startedAt = game.engine.time().time;
    game.mapController->SetOnCheckPoint(1);
    // A placed racer turns active: note when each one does.
    std::vector<double> times;
    std::vector<float> placedZ;
    // One flag per pooled racer, so each is noted on the first frame it is seen active and not on
    // every later one.
    std::vector<bool> seen(game.mapController->aiControllers.size(), false);
    // The condition doubles as a sampler, run as the frames pass. It ends the wait after 20 s of
    // game time, far beyond the fifth racer at 9 s, so a sixth would have been noticed.
    game.world.FramesUntil(
        [&] {
            for (std::size_t i = 0; i < seen.size(); ++i)
                if (!seen[i] && game.mapController->aiControllers[i]->gameObject().activeSelf()) {
                    seen[i] = true;
                    times.push_back(game.engine.time().time - startedAt);
                    placedZ.push_back(game.mapController->aiControllers[i]->transform().position().z);
                }
            return game.engine.time().time - startedAt >= 20.0;
        },
        60 * 25);
    ASSERT_EQ(times.size(), 5u);
    // The first racer comes after 1 s and the others 2 s apart, so racer i is due at 1 + 2i: the
    // last, i = 4, at 9 s.
    const double expected[] = {1, 3, 5, 7, 9};
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 0.05) << i;
    EXPECT_EQ(game.ActiveRacers(), 5);
    EXPECT_EQ(game.mapController->countAiActivity, 5);
    // Five placed racers use up the activity slots, so the controller reports itself full.
    EXPECT_TRUE(game.mapController->IsFullEnemy());
    // Seen the frame they were placed, before their order has carried them far.
    for (float z : placedZ) EXPECT_NEAR(z, game.maps[0].zones[1]->transform().position().z, 5.5f);
    for (const S_AiController* ai : game.mapController->aiControllers)
        EXPECT_EQ(ai->typeAiMove, MC_typeAiMove::MoveFromPoint) << "given the zone's order";
}

TEST(MapController, ThePoolIsMadeOnceWithLowerCaseNamesAndServesTheNextMap) {
    GameFixture game;
    // A reference to the live pool, so later checks see what a map switch did to it.
    auto& pool = game.mapController->aiControllers;
    ASSERT_EQ(pool.size(), 5u);
    for (S_AiController* ai : pool) {
        EXPECT_FALSE(ai->gameObject().activeSelf());
        // Names are generated, so the test checks what holds for any of them: not empty and
        // without capitals.
        const std::string& name = ai->GetComponent<S_SetOrder>()->nameAI;
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](unsigned char c) { return std::isupper(c); })) << name;
    }
    // A copy of the pointers. Comparing it after the switch shows that the same racers are reused,
    // in the same order, and not created anew.
    const auto first = pool;
    game.mapController->TurnMap(1, false);
    game.world.Frames(3);
    EXPECT_EQ(pool, first);
    EXPECT_TRUE(game.mapController->isCreateEnemy);
}

TEST(MapController, ActivitySlotsCountAndAnswerBelowTheLimit) {
    GameFixture game;
    auto* mc = game.mapController;
    // Slots in use before the call, the change asked for, the answer and the slots in use after
    // it. With a limit of 5, taking a slot at 4 succeeds and taking one at 5 is refused without
    // counting. Giving one back always counts, and its answer says whether the result is below the
    // limit: 5 to 4 is true, 6 to 5 is false.
    struct Step {
        int start, ai;
        bool answer;
        int after;
    } steps[] = {
        {0, 1, true, 1}, {4, 1, true, 5}, {5, 1, false, 5}, {5, -1, true, 4}, {6, -1, false, 5},
    };
    for (const Step& s : steps) {
        // The counter is set directly, so each row stands alone and does not depend on the one
        // before.
        mc->countAiActivity = s.start;
        EXPECT_EQ(mc->SetAiActivity(s.ai), s.answer) << s.start << " " << s.ai;
        EXPECT_EQ(mc->countAiActivity, s.after) << s.start << " " << s.ai;
    }
    // The zones' form hands out a racer while slots remain.
    mc->countAiActivity = 0;
    S_AiController* handed = nullptr;
    EXPECT_TRUE(mc->SetAiActivity(1, handed));
    EXPECT_NE(handed, nullptr);
    // Handing out a racer is counted here as well as in the activity slots.
    EXPECT_EQ(mc->CountEnemyInit, 1);
    mc->countAiActivity = 5;
    // Cleared first, so that a null afterwards shows that the refused call handed out nothing.
    handed = nullptr;
    EXPECT_FALSE(mc->SetAiActivity(1, handed));
    EXPECT_EQ(handed, nullptr);
}

TEST(MapController, RespawnsAlternateBetweenTheCheckpointsZoneAndTheOneBefore) {
    // Four zones with checkpoint 3 saved, so respawns have zone 3 and zone 2 to choose between.
    GameFixture game(Zones(4, 3));
    auto* mc = game.mapController;
    S_AiController* ai = mc->aiControllers.front();
    // Starts from no slots in use, so that the three placements below fit under the limit.
    mc->countAiActivity = 0;
    std::vector<int> zones;
    for (int i = 0; i < 3; ++i) {
        mc->InitAiAgain(ai);
        zones.push_back(ZoneOf(*ai));
    }
    // The checkpoint's own zone comes first, then the one before it, then its own again; every
    // placement takes one slot, hence the count of 3.
    EXPECT_EQ(zones, (std::vector<int>{3, 2, 3}));
    EXPECT_EQ(mc->countAiActivity, 3);

    // No slot free: nothing placed, but the alternation still turns.
    mc->countAiActivity = mc->MaxAiActivity;
    // A height no zone would give, so a racer still there was clearly not placed.
    ai->transform().SetPosition(Vector3(0.0f, -100.0f, 0.0f));
    mc->InitAiAgain(ai);
    EXPECT_EQ(ai->transform().position().y, -100.0f) << "not placed";
    mc->countAiActivity = 0;
    mc->InitAiAgain(ai);
    // The refused call used up the turn for zone 2, so this one is back at zone 3. Had the refusal
    // not turned the alternation, the racer would stand at 2.
    EXPECT_EQ(ZoneOf(*ai), 3);
}

TEST(MapController, TheWinCelebrationMovesTheSecondRacerHalfASecondLater) {
    GameFixture game;
    auto* mc = game.mapController;
    // With no winners the call must simply return, without touching a first or second entry.
    mc->EnemyWins.clear();
    mc->SetWinGame();  // nothing to move

    S_AiController* a = mc->aiControllers[0];
    S_AiController* b = mc->aiControllers[1];
    mc->EnemyWins = {a, b};
    mc->SetWinGame();
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    // 0.45 s and then 0.55 s bracket the half second after which the second racer is moved.
    game.world.Seconds(0.45f);
    EXPECT_FALSE(b->gameObject().activeSelf());
    game.world.Seconds(0.1f);
    EXPECT_TRUE(b->gameObject().activeSelf());

    a->gameObject().SetActive(false);
    b->gameObject().SetActive(false);
    // A single winner: the first is still shown, and waiting a whole second proves that no delayed
    // move brings out another racer.
    mc->EnemyWins = {a};
    mc->SetWinGame();
    game.world.Seconds(1.0f);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST(MapController, SteeringTriggersGiveOrdersOrAForwardRunOnce) {
    GameFixture game;
    S_AiController* ai = game.mapController->aiControllers.front();
    ai->gameObject().SetActive(true);
    // The trigger is called directly with the racer's own collider, so the test does not depend on
    // physics contacts.
    auto* collider = ai->GetComponent<engine::Collider>();
    S_PointCheck* check = game.maps[0].steering[0];

    check->typeAiMove = MC_typeAiMove::MoveFromPoint;
    check->OnTriggerEnter(*collider);
    EXPECT_EQ(ai->typeAiMove, MC_typeAiMove::MoveFromPoint);

    check->typeAiMove = MC_typeAiMove::AutoMove;
    check->OnTriggerEnter(*collider);
    EXPECT_EQ(ai->typeAiMove, MC_typeAiMove::AutoMove);
    // The racer remembers the trigger that sent it running forward, which is how the same one is
    // recognised later.
    EXPECT_EQ(ai->pointCurrent, &check->transform());
    // Changed by hand, so that a second forward order from the same trigger would show as
    // AutoMove.
    ai->typeAiMove = MC_typeAiMove::MoveFromPoint;
    check->OnTriggerEnter(*collider);
    EXPECT_EQ(ai->typeAiMove, MC_typeAiMove::MoveFromPoint) << "the same trigger is obeyed once";

    // With its list of orders emptied, the trigger has nothing to give, so the racer must keep the
    // movement it has.
    check->InforPoins.clear();
    ai->typeAiMove = MC_typeAiMove::AutoMove;
    check->typeAiMove = MC_typeAiMove::MoveFromPoint;
    check->OnTriggerEnter(*collider);
    EXPECT_EQ(ai->typeAiMove, MC_typeAiMove::AutoMove) << "a trigger without orders ignores racers";

    // Numbering the zone passes its id on to the steering trigger that belongs to it.
    game.maps[0].zones[0]->SetIdPoint();
    EXPECT_EQ(check->IdPoinCheck, game.maps[0].zones[0]->idPoint);
}

TEST(MapController, TheMiniGameOpensOnceWinsOnItsBotsAndClosesOnTheWayBack) {
    GameFixture game;
    auto* mc = game.mapController;
    TelePlayer* entry = game.maps[0].miniGameEntry;
    auto& body = *game.player.characterController;
    // Any collider that is not the player's will do; the goal's must not open the mini game.
    entry->OnTriggerEnter(*game.maps[0].goal->GetComponent<engine::Collider>());
    EXPECT_FALSE(mc->isInMiniGame) << "only the player enters";
    entry->OnTriggerEnter(body);
    EXPECT_TRUE(mc->isInMiniGame);
    EXPECT_TRUE(game.miniGame->activeSelf());
    EXPECT_TRUE(game.uiMission->activeSelf());
    EXPECT_TRUE(mc->listMiniGame[2]->activeSelf()) << "map 1 shows variant 2";
    EXPECT_FALSE(mc->listMiniGame[0]->activeSelf());
    // Entering also moves the player to the landing point, so position is checked along with the
    // flags.
    EXPECT_NEAR(game.Feet().x, game.miniGameLanding->position().x, 0.01f);
    game.world.Frames(2);
    EXPECT_EQ(game.EventParameter("play_minigame", "level"), "0_map1");

    // A recognisable count: if the second entry were carried out as a new one, starting the count
    // over would show here.
    mc->botDie = 3;
    mc->TelePlayer(entry);
    EXPECT_EQ(mc->botDie, 3) << "a second entry while inside is ignored";
    // Reports one bot's death per pass. Starting from 3, the total must reach countBot, the number
    // that wins.
    for (int i = 0; i < mc->countBot; ++i) mc->SetDieBot();
    EXPECT_GE(mc->botDie, mc->countBot);

    // Leaving closes the mini game, puts the player back at the entry's own start position and
    // marks the entry as used.
    mc->RemovePlayerInMiniGame();
    EXPECT_FALSE(mc->isInMiniGame);
    EXPECT_FALSE(game.miniGame->activeSelf());
    EXPECT_FALSE(entry->canUse);
    EXPECT_NEAR(game.Feet().z, entry->PosStart()->position().z, 0.01f);
    entry->OnTriggerEnter(body);
    EXPECT_FALSE(mc->isInMiniGame) << "the entry works once";

    // Opened directly, because the entry has been used up; reloading the checkpoints must still
    // close it.
    mc->TurnMiniGame(true);
    mc->LoadCheckPoint();
    EXPECT_FALSE(mc->isInMiniGame) << "reloading the checkpoints closes it";
}
