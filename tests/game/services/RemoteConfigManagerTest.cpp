/*
 * Follows configuration values from the shipped list through the preferences cache and the remote
 * fetch to the code that reads them. An entry starts with its shipped text, is replaced by a value
 * cached in an earlier run, and then by what the fetch brings; after the fetch the result is
 * cached again by type. The fetch starts only once the dependency check has passed and the
 * advertising side is ready. A failed fetch still completes and leaves the values in force,
 * whereas a failed dependency check never completes. Tests that stand for a second launch restart
 * the engine and read the same preferences.
 */
#include <gtest/gtest.h>

#include "API/Common/StaticClass.h"
#include "API/RemoteConfig/Scripts/RemoteConfigDefaults.h"
#include "Scripts/Gameplay/S_DataConfig.h"
#include "engine/prefs/Prefs.h"
#include "game/services/ServicesTestWorld.h"

namespace {

using engine::Prefs;

// Indices of the shipped entries the tests look at.
constexpr int kTimeLoad = 0;              // Int
// These are positions in the shipped list, not keys, so inserting or reordering entries there
// means changing them here as well.
constexpr int kCappingTimeCount = 1;      // Int
constexpr int kIsShowPopupWatch = 2;      // Bool, "True"
constexpr int kTimeShowPopupBooster = 4;  // Float
constexpr int kLevelShowRate = 5;         // String list
constexpr int kMapUnlocked = 18;          // String list

// The expected values come from the shipped list where possible, so changing such a default does
// not break these tests. The index must lie between 0 and 18.
const RemoteConfigData& Shipped(int index) {
    return RemoteConfigDefaults::Entries()[index];
}
// Goes through the manager's own CacheKey, so the tests do not depend on how the preference name
// is built.
std::string CacheOf(int index) {
    return RemoteConfigManager::CacheKey(Shipped(index).Key);
}

using RemoteConfigManagerTest = ServicesTestWorld;

// No manager is made in this test; the static accessors have to answer from the shipped entries
// alone.
TEST_F(RemoteConfigManagerTest, ShippedEntriesAreReadableBeforeAnySceneExists) {
    const auto& list = RemoteConfigManager::GetRemoteData();
    ASSERT_EQ(list.size(), 19u);
    EXPECT_EQ(RemoteConfigManager::GetEntryData(kMapUnlocked), "1|0|0|0|0");
    EXPECT_EQ(list[kIsShowPopupWatch].DataType, RemoteConfigDataType::Bool);
    EXPECT_EQ(list[kTimeShowPopupBooster].DataType, RemoteConfigDataType::Float);
    // The shipped file and the built-in fallback agree, entry by entry.
    for (int i = 0; i < RemoteConfigDefaults::Count; ++i) {
        EXPECT_EQ(list[i].Key, RemoteConfigDefaults::BuiltIn()[i].Key) << i;
        EXPECT_EQ(list[i].DataType, RemoteConfigDefaults::BuiltIn()[i].DataType) << i;
        EXPECT_EQ(list[i].Data, RemoteConfigDefaults::BuiltIn()[i].Data) << i;
    }
    // Nineteen entries have indices 0 to 18, so 19 is the first one out of range; it yields an
    // empty string and a log line.
    EXPECT_EQ(RemoteConfigManager::GetEntryData(19), "");
    EXPECT_TRUE(Logged("no entry 19"));
}

// Repair works entry by entry and by position: a bad entry takes the built-in one at its own
// index, good neighbours are kept, and a short list is filled up to 19. Without the fixture there
// is no recorded log, so the messages are caught from standard error.
TEST(RemoteConfigDefaults, DamagedEntriesFallBackToTheBuiltInOnes) {
    testing::internal::CaptureStderr();
    // An array at the top level has no "entries" at all, so the whole list comes from the built-in
    // values.
    auto none = RemoteConfigDefaults::FromJson(engine::Json::parse("[1, 2]"));
    // Entry 0 is valid and keeps its "9". Entry 1 has a type out of range and entry 2 a number
    // where text is needed, so both are replaced; entries 3 to 18 are absent and filled in.
    auto partial = RemoteConfigDefaults::FromJson(engine::Json::parse(R"({"entries": [
        {"Key": "load", "DataType": 1, "Data": "9"},
        {"Key": "x", "DataType": 7, "Data": "1"},
        {"Key": "y", "DataType": 1, "Data": 5}]})"));
    auto missing = RemoteConfigDefaults::Load("/nonexistent/remote_config.json");
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(none.size(), 19u);
    EXPECT_EQ(none[kMapUnlocked].Data, "1|0|0|0|0");
    ASSERT_EQ(partial.size(), 19u);
    EXPECT_EQ(partial[0].Key, "load");
    EXPECT_EQ(partial[0].Data, "9");
    EXPECT_EQ(partial[1].Key, RemoteConfigDefaults::BuiltIn()[1].Key) << "a bad type falls back";
    EXPECT_EQ(partial[2].Key, RemoteConfigDefaults::BuiltIn()[2].Key)
        << "a number as Data falls back";
    EXPECT_EQ(partial[kMapUnlocked].Data, "1|0|0|0|0");
    EXPECT_EQ(missing[kMapUnlocked].Data, "1|0|0|0|0");
    EXPECT_NE(logged.find("entry 1 is malformed"), std::string::npos) << logged;
    EXPECT_NE(logged.find("3 entries where 19"), std::string::npos) << logged;
}

// A failed check stops the start-up before analytics, defaults and fetch. Completion is never
// reported, so the event raised here stays in the held list instead of being dropped.
TEST_F(RemoteConfigManagerTest, DependencyCheckThatFailsFetchesNothingAndNeverCompletes) {
    remote.dependencyStatus = platform::DependencyStatus::UnavailableMissing;
    auto& events = MakeLogEvents();
    auto& m = MakeRemoteConfig();
    int raised = 0;
    m.OnFetchComplete.push_back([&] { ++raised; });
    events.LogAnalyticsEvent("level_start", {Parameter("level", "0_map1")});
    // Gives a fetch ample time to show itself, since the checks below are for things that must not
    // happen.
    Seconds(5.0f);
    EXPECT_FALSE(m.IsFetchComplete());
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(service->FetchCount(), 0);
    EXPECT_TRUE(service->Defaults().empty()) << "no defaults handed over either";
    EXPECT_TRUE(analytics->Lines().empty()) << "analytics never started";
    EXPECT_TRUE(analytics->Events().empty()) << "held events are never released";
    EXPECT_EQ(events.HeldCount(), 1);
    EXPECT_TRUE(Logged("UnavailableMissing"));
}

TEST_F(RemoteConfigManagerTest, WaitsForTheAdvertisingSideBeforeStarting) {
    adsReady = false;
    auto& m = MakeRemoteConfig();
    Seconds(3.0f);
    // The defaults come before the fetch, so their absence shows that the wait lies ahead of the
    // whole sequence and not just ahead of the fetch.
    EXPECT_TRUE(service->Defaults().empty());
    adsReady = true;
    ASSERT_TRUE(RunUntilFetched());
    EXPECT_EQ(service->FetchCount(), 1);
    EXPECT_TRUE(m.IsFetchComplete());
}

TEST_F(RemoteConfigManagerTest, StartsAnalyticsAndHandsOverServiceKeysAndEntries) {
    // Stored before the manager is created, so that these texts and not the fallbacks are handed
    // over. Nothing is stored for the notification setting, which therefore goes over as "O".
    Prefs::SetString(StaticClass::ADS_SETTING, R"({"IsOffAds":false})");
    StaticClass::MoreGameLink("https://example.com/more");
    // Registers an additional default before the start; the integer 7 reaches the service as the
    // text "7".
    auto& m = MakeRemoteConfig(
        [](RemoteConfigManager& rc) { rc.SetDefault("extra_key", std::int64_t{7}); });
    ASSERT_TRUE(RunUntilFetched());
    EXPECT_TRUE(analytics->CollectionEnabled());
    EXPECT_EQ(analytics->UserProperty("sign_up_method"), "Google");
    EXPECT_DOUBLE_EQ(analytics->SessionTimeout(), 1800.0);

    const auto& d = service->Defaults();
    EXPECT_EQ(d.at("test_android"), R"({"IsOffAds":false})");
    EXPECT_EQ(d.at("test_android_more_game_link"), "https://example.com/more");
    EXPECT_EQ(d.at("test_android_notification_setting"), "O");
    EXPECT_EQ(d.at("extra_key"), "7");
    EXPECT_EQ(d.at(Shipped(kIsShowPopupWatch).Key), "True");
    EXPECT_EQ(d.at(Shipped(kMapUnlocked).Key), "1|0|0|0|0");
    // Nineteen entries, three service keys and extra_key make 23; a smaller number would mean that
    // two keys collide.
    EXPECT_EQ(d.size(), 19u + 4u);
    for (const char* line :
         {"WaitAds", "InitDefault", "SetDefaultData", "EndInitDefaultData", "StartFetchData"})
        EXPECT_TRUE(Logged(line)) << line;
    (void)m;
}

TEST_F(RemoteConfigManagerTest, FailedFetchKeepsTheDefaultsCachesThemAndStillCompletes) {
    // No such file is created, so the fetch fails.
    remote.source = files.File("unreachable.json");
    auto& m = MakeRemoteConfig();
    int raised = 0;
    m.OnFetchComplete.push_back([&] { ++raised; });
    ASSERT_TRUE(RunUntilFetched());
    // More frames after completion, to show that the callback is raised once and not again on
    // later frames.
    Frames(5);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(m.RemoteData[kTimeLoad].Data, Shipped(kTimeLoad).Data);
    EXPECT_EQ(m.RemoteData[kIsShowPopupWatch].Data, "True");
    EXPECT_EQ(m.RemoteData[kMapUnlocked].Data, "1|0|0|0|0");
    // The -1 tells a missing cache entry from a stored one. Each type has its own form in the
    // preferences: integers and booleans as int, with True as 1, floats as float and lists as
    // text.
    EXPECT_EQ(Prefs::GetInt(CacheOf(kTimeLoad), -1), std::stoi(Shipped(kTimeLoad).Data));
    EXPECT_EQ(Prefs::GetInt(CacheOf(kIsShowPopupWatch), -1), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(CacheOf(kTimeShowPopupBooster), -1),
                    std::stof(Shipped(kTimeShowPopupBooster).Data));
    EXPECT_EQ(Prefs::GetString(CacheOf(kMapUnlocked), "?"), "1|0|0|0|0");
}

TEST_F(RemoteConfigManagerTest, RemoteValuesAreConvertedCachedAndReadBackNextRunBeforeTheFetch) {
    // The values sit on the edges of the conversions: a false against a default of true, two
    // integers beyond 32 bits, and text with carriage returns.
    remoteValues = engine::Json::parse(R"({
        "is_show_popup_watch": false,
        "capping_time_count": 4294967301,
        "time_load": 3000000000,
        "time_show_popup_booster": 12.5,
        "level_show_rate": "2|4\r\n|7\r\n",
        "test_android_more_game_link": "https://example.com/games\r"
    })");
    auto& m = MakeRemoteConfig();
    ASSERT_TRUE(RunUntilFetched());

    EXPECT_EQ(m.RemoteData[kIsShowPopupWatch].Data, "False");
    EXPECT_EQ(Prefs::GetInt(CacheOf(kIsShowPopupWatch), -1), 0)
        << "a remote false overrides the default true";
    // 4294967301 is 2^32 + 5, so the low 32 bits leave 5.
    EXPECT_EQ(m.RemoteData[kCappingTimeCount].Data, "5") << "held as 32 bits";
    EXPECT_EQ(Prefs::GetInt(CacheOf(kCappingTimeCount), -1), 5);
    // 3000000000 fits 32 bits only as an unsigned number; read as signed it is 3000000000 -
    // 4294967296 = -1294967296.
    EXPECT_EQ(m.RemoteData[kTimeLoad].Data, "-1294967296");
    EXPECT_EQ(m.RemoteData[kTimeShowPopupBooster].Data, "12.5");
    EXPECT_FLOAT_EQ(Prefs::GetFloat(CacheOf(kTimeShowPopupBooster), -1), 12.5f);
    EXPECT_EQ(m.RemoteData[kLevelShowRate].Data, "2|4\n|7\n")
        << "consumers get no carriage returns";
    EXPECT_EQ(Prefs::GetString(CacheOf(kLevelShowRate), ""), "2|4\r\n|7\r\n")
        << "the cache keeps the text as received";
    EXPECT_EQ(StaticClass::MoreGameLink(), "https://example.com/games");

    // Next launch, offline: the cached values are in force before the fetch ends, and after it.
    Restart();
    // With no file to fetch from, the values checked from here on can only come from the
    // preferences of the first run.
    remote.source = files.File("offline.json");
    auto& next = MakeRemoteConfig();
    // One frame is enough to load the cache, and the check that follows makes sure the fetch has
    // not ended yet.
    Frames(1);
    ASSERT_FALSE(next.IsFetchComplete());
    EXPECT_EQ(next.RemoteData[kIsShowPopupWatch].Data, "False");
    EXPECT_EQ(next.RemoteData[kCappingTimeCount].Data, "5");
    EXPECT_EQ(next.RemoteData[kTimeShowPopupBooster].Data, "12.5");
    // The cache still holds "\r\n", so the carriage returns have to be removed on reading it too,
    // not only on receipt.
    EXPECT_EQ(next.RemoteData[kLevelShowRate].Data, "2|4\n|7\n");
    ASSERT_TRUE(RunUntilFetched());
    // The failed fetch writes back the values in force, which are the cached ones; the shipped
    // "True" must not return.
    EXPECT_EQ(next.RemoteData[kIsShowPopupWatch].Data, "False");
    EXPECT_EQ(Prefs::GetInt(CacheOf(kIsShowPopupWatch), -1), 0);
}

TEST_F(RemoteConfigManagerTest, AnEmptyRemoteMoreGamesLinkKeepsTheStoredOne) {
    StaticClass::MoreGameLink("https://example.com/stored");
    // The value is a lone carriage return: it only becomes empty once that is removed, so the test
    // for emptiness has to come after the removal.
    remoteValues = engine::Json::parse(R"({"test_android_more_game_link": "\r"})");
    MakeRemoteConfig();
    ASSERT_TRUE(RunUntilFetched());
    EXPECT_EQ(StaticClass::MoreGameLink(), "https://example.com/stored");
}

TEST_F(RemoteConfigManagerTest, DataConfigAnswersTheManagersLatestValues) {
    remoteValues = engine::Json::parse(R"({"map_unlocked": "1|1|0|0|0"})");
    auto& m = MakeRemoteConfig();
    auto* data = engine().CreateObject("S_DataConfig").AddComponent<S_DataConfig>();
    ASSERT_EQ(S_DataConfig::Ins, data);
    // The same object answers with the shipped value now and the fetched one below, so it must
    // look the value up on each call and not keep a copy.
    EXPECT_EQ(data->getData(kMapUnlocked), "1|0|0|0|0");
    EXPECT_FALSE(data->isFake);
    ASSERT_TRUE(RunUntilFetched());
    EXPECT_EQ(data->getData(kMapUnlocked), "1|1|0|0|0");
    EXPECT_EQ(RemoteConfigManager::GetEntryData(kMapUnlocked), "1|1|0|0|0");
    // Compares addresses: while a manager exists the static accessor gives out its live list, not
    // a copy.
    EXPECT_EQ(&RemoteConfigManager::GetRemoteData(), &m.RemoteData);
    EXPECT_FALSE(data->isOffAds()) << "no advertising manager: advertisements are not switched off";
}

TEST_F(RemoteConfigManagerTest, MalformedCachedAndDefaultNumbersAreLoggedAndReadAsZero) {
    // The bad texts are put in before the first frame, so the conversion at start-up meets them
    // and turns them into "0" and "False".
    auto& m = MakeRemoteConfig([](RemoteConfigManager& rc) {
        rc.RemoteData[kTimeLoad].Data = "five";
        rc.RemoteData[kIsShowPopupWatch].Data = "maybe";
    });
    // Keeps the fetch from starting, so the repaired values below come from the start-up step
    // alone.
    adsReady = false;
    Frames(1);
    EXPECT_EQ(m.RemoteData[kTimeLoad].Data, "0");
    EXPECT_EQ(m.RemoteData[kIsShowPopupWatch].Data, "False");
    EXPECT_TRUE(Logged("is not a whole number"));
    EXPECT_TRUE(Logged("is not True or False"));
}

}  // namespace
