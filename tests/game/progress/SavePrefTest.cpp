/*
 * Checks that S_SavePref is a thin layer over Prefs: which key a setter writes, what a reader
 * returns when the key is absent, and how lists kept as text are split. The current map id chooses
 * the key that holds the checkpoint order, so the sequence of SetIdMap and SetIdOrder calls
 * decides which map is changed. Many tests go around S_SavePref and use Prefs directly, which pins
 * the key names that existing saves depend on. Messages are checked through the world's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "Scripts/S_ConstName.h"
#include "Scripts/S_SavePref.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/TestWorld.h"

using engine::Prefs;
using engine::testing::TestWorld;

namespace {

// The world is built before SetUp and destroyed after TearDown, so both DeleteAll calls run while
// it is alive. Clearing on both sides keeps one test's keys out of the next.
class SavePrefTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::DeleteAll(); }
    void TearDown() override { Prefs::DeleteAll(); }
    TestWorld world;
};

}  // namespace

TEST_F(SavePrefTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(S_SavePref::GetIdMap(), 0);
    EXPECT_EQ(S_SavePref::GetIdOrder(), 0);
    // GetIdLvMap joins the order and the map id plus one, while GetIdMapEvent uses the id as it
    // is. Map id 0 with order 0 therefore gives "0_map1" and "_map0".
    EXPECT_EQ(S_SavePref::GetIdLvMap(), "0_map1");
    EXPECT_EQ(S_SavePref::GetIdMapEvent(), "_map0");
    EXPECT_EQ(S_SavePref::GetDataSkin(), "1|1");
    EXPECT_EQ(S_SavePref::GetIdSkin(), 0);
    EXPECT_EQ(S_SavePref::GetMusic(), 1);
    EXPECT_EQ(S_SavePref::GetSfx(), 1);
    EXPECT_EQ(S_SavePref::GetMission(), "Find a way out");
    EXPECT_EQ(S_SavePref::GetDataMap(), (std::vector<std::string>{"0"}));
    EXPECT_EQ(S_SavePref::GetDataMap(3), "");
    EXPECT_EQ(S_SavePref::GetShield(), 0);
    EXPECT_EQ(S_SavePref::GetBooster(), 0.0f);
    EXPECT_EQ(S_SavePref::GetCheckBooster(), 0.0f);
    EXPECT_FALSE(S_SavePref::GetTutorial());
    EXPECT_FALSE(S_SavePref::GetTutorialTransform());
    EXPECT_FALSE(S_SavePref::ShowTutorialSlap());
    EXPECT_FALSE(S_SavePref::CheckRunNow());
    EXPECT_FALSE(S_SavePref::RunMainMapAgain());
    EXPECT_FALSE(S_SavePref::showFirstPopupMiniGame());
    EXPECT_EQ(S_SavePref::IdMiniMap(), 0);
    EXPECT_EQ(S_SavePref::IdOrderMini(), 0);

    // The unlock flags default to remote entry 18: one per map, only the first open.
    std::vector<int> fromRemote;
    // The expected list is parsed from the remote entry itself, so the test follows the entry's
    // content. Only two things are fixed below: the list is not empty and its first flag is 1.
    S_SavePref::AppendIntList(RemoteConfigManager::GetEntryData(S_SavePref::kMapUnlockedEntry), '|',
                              fromRemote, "test");
    const std::vector<int> unlocked = S_SavePref::GetDataListMapUnlocked();
    EXPECT_EQ(unlocked, fromRemote);
    ASSERT_FALSE(unlocked.empty());
    EXPECT_EQ(unlocked[0], 1);
}

TEST_F(SavePrefTest, EachMapKeepsItsOwnCheckpoint) {
    // No map has been chosen yet, so this goes to map id 0.
    S_SavePref::SetIdOrder(3);  // map 1
    S_SavePref::SetIdMap(2);
    S_SavePref::SetIdOrder(5);
    // The number in the key is the map id plus one: id 2 writes mapid_3IdOrder. The default of -99
    // is a value the test never stores, so a missing key cannot pass for a stored order.
    EXPECT_EQ(Prefs::GetInt("mapid_3IdOrder", -99), 5);
    EXPECT_EQ(S_SavePref::GetIdLvMap(), "5_map3");
    EXPECT_EQ(S_SavePref::GetIdMapEvent(), "_map2");
    S_SavePref::SetIdMap(0);
    // Going back to map id 0 finds the 3 written at the start; the 5 went to the other map's key.
    EXPECT_EQ(S_SavePref::GetIdOrder(), 3);
    EXPECT_EQ(S_SavePref::GetIdCheckPoint(), 3);
    EXPECT_EQ(Prefs::GetInt("mapid_1IdOrder", -99), 3);

    // The "all" form changes only the current map's key, and logs.
    S_SavePref::SetAllIdCheckPoint(0);
    EXPECT_TRUE(world.Logged("IdOrder 0"));
    EXPECT_EQ(S_SavePref::GetIdOrder(), 0);
    EXPECT_EQ(Prefs::GetInt("mapid_3IdOrder", -99), 5);
}

TEST_F(SavePrefTest, SetOrderMapWritesTheMiniCheckpointToo) {
    S_SavePref::SetIdMap(1);
    S_SavePref::SetOrderMap(4);
    EXPECT_TRUE(world.Logged("IdOrder 4"));
    EXPECT_EQ(S_SavePref::IdOrderMini(), 4);
    // One call writes two places: the mini order and the checkpoint of the current map, here id 1,
    // hence mapid_2IdOrder.
    EXPECT_EQ(Prefs::GetInt("mapid_2IdOrder", -99), 4);
}

TEST_F(SavePrefTest, SetDataMapStartsWithMapZeroThenAppends) {
    S_SavePref::SetDataMap("2");
    // Called with an int, GetDataMap returns the joined text; without one it returns the split
    // pieces. The first append to an absent key puts "0" in front, the next one only adds to what
    // is there.
    EXPECT_EQ(S_SavePref::GetDataMap(0), "0,2");
    S_SavePref::SetDataMap("4");
    EXPECT_EQ(S_SavePref::GetDataMap(0), "0,2,4");
    EXPECT_EQ(S_SavePref::GetDataMap(), (std::vector<std::string>{"0", "2", "4"}));
    S_SavePref::ResetDataMap();
    EXPECT_EQ(S_SavePref::GetDataMap(), (std::vector<std::string>{"0"}));
}

TEST_F(SavePrefTest, DataMapReaderSkipsEmptyPiecesAndIsNeverEmpty) {
    // Two commas leave three empty pieces, and dropping them leaves nothing. The fallback to "0"
    // thus depends on the number of pieces left, not on whether the key exists.
    Prefs::SetString("DataMap", ",,");
    EXPECT_EQ(S_SavePref::GetDataMap(), (std::vector<std::string>{"0"}));
    Prefs::SetString("DataMap", "0,,3,");
    EXPECT_EQ(S_SavePref::GetDataMap(), (std::vector<std::string>{"0", "3"}));
}

TEST_F(SavePrefTest, UnlockedMapsRoundTrip) {
    S_SavePref::SetDataListMapUnlocked({1, 1, 0});
    EXPECT_EQ(Prefs::GetString("MapUnlocked", "?"), "1|1|0");
    EXPECT_EQ(S_SavePref::GetDataListMapUnlocked(), (std::vector<int>{1, 1, 0}));
    // An empty list is a stored value of its own. Reading it must not fall back to the remote
    // default, which is what an absent key gives and which is not empty.
    S_SavePref::SetDataListMapUnlocked({});
    EXPECT_TRUE(S_SavePref::GetDataListMapUnlocked().empty());
}

TEST_F(SavePrefTest, ANonNumberListPieceIsSkippedAndLogged) {
    // Of the seven pieces, the two empty ones are dropped, "x" and "2.5" are skipped with a log
    // line, and " 1 " counts once its spaces are ignored. That leaves 1, 0, 1.
    Prefs::SetString("MapUnlocked", "1||x|0|2.5| 1 |");
    EXPECT_EQ(S_SavePref::GetDataListMapUnlocked(), (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(world.Logged("MapUnlocked: skipped \"x\", not a decimal integer"));
    EXPECT_TRUE(world.Logged("skipped \"2.5\""));

    std::vector<int> skins;
    // 99999999999 is above 2147483647, the largest 32-bit int, so it is skipped like a word
    // instead of being wrapped to another number. A minus sign is accepted.
    S_SavePref::AppendIntList("1|99999999999|-1", '|', skins, "DataSkin");
    EXPECT_EQ(skins, (std::vector<int>{1, -1}));
    EXPECT_TRUE(world.Logged("DataSkin: skipped \"99999999999\""));

    // Stored and remote texts reach the log on one line, control characters escaped.
    S_SavePref::AppendIntList("1|x\n\x1b[2J|2", '|', skins, "MapUnlocked");
    EXPECT_TRUE(world.Logged("skipped \"x\\x0a\\x1b[2J\""));
    EXPECT_FALSE(world.Logged("\n"));
}

TEST_F(SavePrefTest, RunMiniMapIsWrittenButNeverReadBack) {
    S_SavePref::RunMiniMap(true);
    EXPECT_TRUE(world.Logged("Mini True"));
    EXPECT_EQ(Prefs::GetInt("isRunMiniMap", -1), 1);
    EXPECT_FALSE(S_SavePref::RunMiniMap());
    S_SavePref::RunMiniMap(false);
    EXPECT_TRUE(world.Logged("Mini False"));
    EXPECT_EQ(Prefs::GetInt("isRunMiniMap", -1), 0);
}

TEST_F(SavePrefTest, FlagsAreStoredAsOneOrZeroAndReadAsEqualToOne) {
    S_SavePref::SetRunNow(true);
    S_SavePref::RunMainMapAgain(true);
    S_SavePref::showFirstPopupMiniGame(true);
    S_SavePref::ShowTutorialSlap(true);
    EXPECT_EQ(Prefs::GetInt("isRunNow", -1), 1);
    EXPECT_EQ(Prefs::GetInt("PlayMainMapAgain", -1), 1);
    EXPECT_EQ(Prefs::GetInt("showFirstPopupMiniGame", -1), 1);
    EXPECT_EQ(Prefs::GetInt("TutorialSlap", -1), 1);
    // These names are overloaded: with a bool they write, without an argument they read.
    EXPECT_TRUE(S_SavePref::CheckRunNow() && S_SavePref::RunMainMapAgain() &&
                S_SavePref::showFirstPopupMiniGame() && S_SavePref::ShowTutorialSlap());
    S_SavePref::SetRunNow(false);
    EXPECT_EQ(Prefs::GetInt("isRunNow", -1), 0);

    // "== 1" readers against the two "non-zero" tutorial readers.
    Prefs::SetInt("isRunNow", 2);
    Prefs::SetInt("ShowTutorial", 2);
    Prefs::SetInt("TutorialTransform", -1);
    EXPECT_FALSE(S_SavePref::CheckRunNow());
    EXPECT_TRUE(S_SavePref::GetTutorial());
    EXPECT_TRUE(S_SavePref::GetTutorialTransform());
}

TEST_F(SavePrefTest, BoostersShieldAndSound) {
    S_SavePref::SetShield();
    EXPECT_EQ(S_SavePref::GetShield(), 1);
    S_SavePref::ResetShield();
    EXPECT_EQ(S_SavePref::GetShield(), 0);
    S_SavePref::SetBooster(12.5f);
    // Exact comparison works here because 12.5 has an exact float form.
    EXPECT_EQ(S_SavePref::GetBooster(), 12.5f);
    S_SavePref::SetCheckBooster(1);
    EXPECT_EQ(S_SavePref::GetCheckBooster(), 1.0f);
    S_SavePref::SetMusic(0);
    S_SavePref::SetSfx(0);
    EXPECT_EQ(S_SavePref::GetMusic(), 0);
    EXPECT_EQ(S_SavePref::GetSfx(), 0);
}

TEST_F(SavePrefTest, SkinsAndMission) {
    S_SavePref::SetIdSkin(7);
    EXPECT_EQ(S_SavePref::GetIdSkin(), 7);
    S_SavePref::SetDataSkin("1|1|0|1");
    EXPECT_EQ(S_SavePref::GetDataSkin(), "1|1|0|1");
    // The two resets differ. This one leaves the key in place, so the "1|1" of a fresh install
    // does not come back; ResetMission removes its key, so the default mission does.
    S_SavePref::ResetDataSkin();
    EXPECT_EQ(S_SavePref::GetDataSkin(), "");  // written empty, not deleted
    S_SavePref::SetMission(S_ConstName::Mission[1]);
    EXPECT_EQ(S_SavePref::GetMission(), "Find the Key");
    S_SavePref::ResetMission();
    EXPECT_FALSE(Prefs::HasKey("MissionSave"));
    EXPECT_EQ(S_SavePref::GetMission(), "Find a way out");
}

TEST_F(SavePrefTest, ResetDataClearsTheRunOfTheCurrentMapOnly) {
    S_SavePref::SetIdMap(1);
    S_SavePref::SetIdOrder(6);
    // ResetData works on the map that is current when it is called, so id 0 is chosen again first.
    // Its order goes from 2 to 0, while the 6 of map id 1 stays.
    S_SavePref::SetIdMap(0);
    S_SavePref::SetIdOrder(2);
    Prefs::SetFloat("LastPosX", 1.0f);
    Prefs::SetFloat("LastPosY", 2.0f);
    Prefs::SetFloat("LastPosZ", 3.0f);
    S_SavePref::ResetData();
    // The default of 0 makes this pass only if -1 was really written. The position keys are
    // deleted instead.
    EXPECT_EQ(Prefs::GetInt("CheckPoint", 0), -1);
    EXPECT_FALSE(Prefs::HasKey("LastPosX") || Prefs::HasKey("LastPosY") ||
                 Prefs::HasKey("LastPosZ"));
    EXPECT_EQ(S_SavePref::GetIdOrder(), 0);
    EXPECT_EQ(Prefs::GetInt("mapid_2IdOrder", -99), 6);
}

TEST_F(SavePrefTest, TheRunClockIsEngineTimeAndNotSaved) {
    world.Seconds(1.0f);
    S_SavePref::SetTimePlay();
    const float at = S_SavePref::GetTimePlay();
    EXPECT_NEAR(at, world.time().time, 1e-4);
    world.Seconds(1.0f);
    // GetTimePlay returns the moment captured by SetTimePlay, not the time elapsed, so another
    // second of play leaves it unchanged.
    EXPECT_EQ(S_SavePref::GetTimePlay(), at);
    // SetUp emptied the store, so a single entry here would mean the clock had been written to it.
    EXPECT_TRUE(Prefs::Store().Entries().empty());
}

TEST_F(SavePrefTest, NothingIsCached) {
    // The read before the write matters: a value cached here would still be 0 in the second read.
    EXPECT_EQ(S_SavePref::GetIdSkin(), 0);
    Prefs::SetInt("IdSkin", 4);  // written behind its back
    EXPECT_EQ(S_SavePref::GetIdSkin(), 4);
}
