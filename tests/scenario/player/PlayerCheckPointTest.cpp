// The checkpoint road of the run processing on the game fixture: saving, the single
// offer per checkpoint, walking back, the level lists by map, and the reports.
#include <gtest/gtest.h>

#include <charconv>

#include "API/Common/StaticClass.h"
#include <fmt/format.h>

#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "Scripts/Gameplay/S_DataConfig.h"
#include "Scripts/Enemy/S_MapController.h"
#include "Scripts/Player/S_PlayerProcessing.h"
#include "Scripts/Player/S_PointCheckOrder.h"
#include "Scripts/Player/S_SetOrder.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_PathPlayerUi.h"
#include "Scripts/UI/S_PopupManager.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "scenario/player/RunProcessingSupport.h"

using engine::Vector3;
using game::GameFixture;
using game::GameFixtureOptions;
using namespace runsupport;

namespace {

// True only if the whole text is one number of zero or more. An empty text gives an error, "1.5s"
// leaves end short of the text's end, and "-2" fails the last test.
bool IsSeconds(const std::string& text) {
    float value = -1.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0.0f;
}

// The index counts from 0 while the markers' numbers count from 1, so volume 2 belongs to
// checkpoint 3.
Vector3 VolumeAt(GameFixture& f, int index) {
    return f.maps[0].volumes[index]->transform().position();
}

}  // namespace

TEST(PlayerCheckPoint, RunningIntoTheNextCheckpointSavesItAndReportsPassedAndStart) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_PlayerProcessing* processing = f.player.processing;
    f.Stick({0, 1});
    // Waits for the saved number itself, for at most 600 frames, so the test does not depend on
    // the exact running speed.
    ASSERT_TRUE(f.Until([] { return S_SavePref::GetIdOrder() == 1; }, 60 * 10));
    f.ReleaseStick();

    EXPECT_EQ(processing->playerOrder->idOrder, 1);
    EXPECT_TRUE(f.maps[0].markers[0]->isReached);
    EXPECT_TRUE(f.world.Logged("StartLevel 1"));
    EXPECT_EQ(f.pathUi->sliders.back().idOrder, 1);
    // Passing a checkpoint sends two events: level_passed carries the number being left,
    // level_start the one just reached.
    EXPECT_EQ(f.EventParameter("level_passed", "level"), "0_map0");
    EXPECT_EQ(f.EventParameter("level_start", "level"), "1_map1");
    EXPECT_TRUE(IsSeconds(f.EventParameter("level_passed", "time_played")));
    EXPECT_TRUE(IsSeconds(f.EventParameter("level_start", "time_played")));
    EXPECT_EQ(f.EventParameter("level_passed", "map_id"), "") << "no map id on a checkpoint";
    EXPECT_EQ(f.mapController->idPointCurrent, 0) << "the checkpoint's spawn zone is current";
}

TEST(PlayerCheckPoint, WalkingBackOverAnEarlierCheckpointSavesOffersAndReportsNothing) {
    GameFixture f({.savedCheckPoint = 5, .checkpoints = 8});
    ASSERT_TRUE(f.UntilHandOver());
    S_PlayerProcessing* processing = f.player.processing;
    // Checkpoint 3 is put in both lists, so an offer would be due if walking back counted. Without
    // this the unchanged popup history would prove nothing.
    processing->levelShowRate = {3};
    processing->levelShowPopupCappingtime = {3};
    // Counted after the hand-over, so what the start itself reported is left out of the
    // comparison.
    const std::size_t events = f.EventNames().size();
    const std::size_t calls = f.popups->history.size();

    Place(f, VolumeAt(f, 2));
    f.world.Seconds(1.0f);

    EXPECT_EQ(S_SavePref::GetIdOrder(), 5);
    EXPECT_EQ(f.mapController->idPointCurrent, 2) << "the zone still follows the volume";
    EXPECT_EQ(f.pathUi->sliders.back().idOrder, 3) << "the mission line still updates";
    EXPECT_EQ(f.popups->history.size(), calls);
    EXPECT_EQ(f.EventNames().size(), events);
    EXPECT_FALSE(f.world.Logged("StartLevel 3"));
}

TEST(PlayerCheckPoint, ACheckPointVolumeWithoutItsMarkerIsLoggedAndIgnored) {
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    const Vector3 at = f.Feet() + Vector3(0.0f, 1.0f, 6.0f);
    Volume(f, "BareCheckPoint", "CheckPoint", at, {4.0f, 4.0f, 4.0f});
    // Lets the physics take in the new volume before the player is put into it.
    f.world.PhysicsSteps(2);
    // The volume's centre is 1 above the ground and Place takes a point for the feet, hence the 1
    // taken off again.
    Place(f, at - Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(f.world.Logged("has no checkpoint marker"));
    EXPECT_EQ(S_SavePref::GetIdOrder(), 0);
}

// One fixture walks through every row: each row sets the map id, the saved checkpoint,
// the rate preferences and the marker's number, then enters the first volume.
TEST(PlayerCheckPoint, AtMostOneOfferPerCheckpointTheFirstThatApplies) {
    // saved is the progress before the step and checkpoint the number stepped on; effect tells
    // whether the pass effect must come on, which in these rows goes with the capping offer.
    struct Row {
        const char* label;
        int idMap;
        int saved;
        int checkpoint;
        int isRate;
        int numShowRate;
        PopupName offer;  // none: no popup at all
        bool effect;
    };
    // The rows pin the order of choice: rate first, then the suggested map, then capping.
    // Checkpoint 5 is in both the rate and the capping list, so rate wins until the player has
    // rated or has seen it three times, and then capping takes over.
    const Row rows[] = {
        {"rate over capping", 0, 0, 5, 0, 0, PopupName::rate, false},
        {"already rated: capping", 0, 0, 5, 1, 0, PopupName::capping_time, true},
        {"rate shown three times: capping", 0, 0, 5, 0, 3, PopupName::capping_time, true},
        {"rate shown twice: still rate", 0, 0, 5, 0, 2, PopupName::rate, false},
        {"capping only", 0, 0, 3, 0, 0, PopupName::capping_time, true},
        {"suggested map replaces capping", 0, 0, 4, 0, 0, PopupName::unlockMap, false},
        {"neither list", 0, 0, 2, 0, 0, PopupName::none, false},
        {"checkpoint 0 is never capping", 0, 2, 0, 0, 0, PopupName::none, false},
        {"map 1 rates by its own list", 1, 0, 6, 0, 0, PopupName::rate, false},
        {"map 3 rates by the map-2 list", 3, 0, 7, 0, 0, PopupName::rate, false},
        {"map 3 ignores the map-1 list", 3, 0, 6, 0, 0, PopupName::none, false},
        {"map 4 capping list", 4, 0, 9, 0, 0, PopupName::capping_time, true},
        {"a map id above 4 uses map 0's lists", 7, 0, 5, 0, 0, PopupName::rate, false},
    };
    GameFixture f;
    ASSERT_TRUE(f.UntilHandOver());
    S_PlayerProcessing* processing = f.player.processing;
    // The lists overlap on purpose for the rows above: 5 is due for rate and capping, 4 for
    // capping and the suggested map, and 0 stands in the capping list to show that it is still not
    // offered.
    processing->levelShowRate = {5};
    processing->levelShowRateMap1 = {6};
    processing->levelShowRateMap2 = {7};
    processing->levelShowPopupCappingtime = {0, 3, 4, 5};
    processing->levelShowPopupCappingtimeMap4 = {9};
    processing->idShowSuggestMap = 4;
    engine::Object& effect = f.engine.CreateObject("EffectPassCheckPoint");
    processing->effectPassCheckPoint = &effect;
    f.popupHand->answer = game::PopupHand::Answer::HoldOpen;
    const Vector3 away = f.Feet();

    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Everything the step reads or changes is set again before Place, since the fixture is
        // shared and the row before has left its own save, effect and history.
        S_SavePref::SetIdMap(row.idMap);
        S_SavePref::SetIdCheckPoint(row.saved);
        engine::Prefs::SetInt(StaticClass::RATE, row.isRate);
        engine::Prefs::SetInt("NumShowRate", row.numShowRate);
        f.maps[0].markers[0]->order = row.checkpoint;
        effect.SetActive(false);
        f.popups->history.clear();

        Place(f, VolumeAt(f, 0));
        // The save only moves up: 0 and 5 give 5, while a saved 2 with checkpoint 0 stays 2.
        ASSERT_EQ(S_SavePref::GetIdOrder(), std::max(row.saved, row.checkpoint));
        ASSERT_LE(f.popups->history.size(), 1u);
        if (row.offer == PopupName::none) {
            EXPECT_TRUE(f.popups->history.empty());
        } else {
            ASSERT_EQ(f.popups->history.size(), 1u);
            EXPECT_EQ(f.popups->history[0].name, row.offer);
        }
        EXPECT_EQ(effect.activeSelf(), row.effect);
        if (row.checkpoint == 0) {
            EXPECT_FALSE(processing->isCappingTime);
        }
        // The volume reacts to being entered, so the player has to leave it before the next row
        // can step in again.
        Place(f, away);
    }
}

// Every entry gets its own text, so a list read from a wrong entry shows.
TEST(PlayerCheckPoint, TheLevelListsAndTheSuggestedMapComeFromTheirRemoteEntries) {
    {
        engine::testing::TestWorld world;
        engine::Engine& e = world.engine();
        e.BeginBatch();
        engine::Object& services = e.CreateObject("Services");
        auto* remote = services.AddComponent<RemoteConfigManager>();
        // Answers that services cannot be started, so the entries keep the texts written below.
        remote->canInitServices = [] { return false; };
        // Entry 5 becomes "5||x|100", which must be read as the list {5, 100}: the empty piece and
        // the x are dropped. The texts are written before the batch ends and the first frames run,
        // so the readers find them.
        for (int i = 0; i < static_cast<int>(remote->RemoteData.size()); ++i)
            remote->RemoteData[i].Data = fmt::format("{}||x|100", i);
        // The suggested map is a single number and not a list, so its entry gets plain text.
        remote->RemoteData[15].Data = "7";
        services.AddComponent<S_DataConfig>();
        auto* p = e.CreateObject("Body").AddComponent<S_PlayerProcessing>();
        e.EndBatch();
        world.Frames(2);

        // Pairs each list with the index of its remote entry. The indexes do not follow the order
        // of the maps: map 2 of the capping lists is entry 11, map 3 is entry 16.
        const std::pair<const std::vector<int>*, int> lists[] = {
            {&p->levelShowRate, 5},
            {&p->levelShowRateMap1, 12},
            {&p->levelShowRateMap2, 13},
            {&p->levelShowPopupCappingtime, 7},
            {&p->levelShowPopupCappingtimeMap1, 10},
            {&p->levelShowPopupCappingtimeMap2, 11},
            {&p->levelShowPopupCappingtimeMap3, 16},
            {&p->levelShowPopupCappingtimeMap4, 17},
        };
        for (auto [list, entry] : lists) EXPECT_EQ(*list, (std::vector<int>{entry, 100})) << entry;
        EXPECT_EQ(p->idShowSuggestMap, 7);
    }
}
