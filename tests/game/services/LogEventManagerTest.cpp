/*
 * Checks how the event manager cleans up names, holds events back and releases them, and how it
 * passes on advertising revenue. Events raised before the remote configuration has been fetched
 * wait inside the manager, then go out in the order raised; later ones are sent at once. The tests
 * that need immediate sending therefore create both managers and run the engine until the fetch
 * completes. Name normalisation needs neither an engine nor a manager.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/ServicesTestWorld.h"

namespace {

using LogEventManagerTest = ServicesTestWorld;

// The rules shown by the cases: letters become lower case, and a run of other characters becomes
// one underscore, so "a - b" gives "a_b" with its three middle characters merged. The accented
// letter is two bytes in UTF-8 and still gives a single underscore. An underscore at the end is
// kept, and an empty name stays empty.
TEST(LogEventManagerNames, NormalizeEventName) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"level_start", "level_start"},
        {"ClickBanner", "clickbanner"},
        {"continue_lastSave", "continue_lastsave"},
        {"loadFirstGame", "loadfirstgame"},
        {"Great!", "great_"},
        {"two  blanks", "two_blanks"},
        {"a - b", "a_b"},
        {"use_Shield_level_3_map1", "use_shield_level_3_map1"},
        {"\xc3\xa9t\xc3\xa9", "_t_"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LogEventManager::NormalizeEventName(c.in), c.out) << c.in;
}

TEST_F(LogEventManagerTest, EventsAreHeldUntilTheFetchCompletesThenAllGoOutInThatFrame) {
    // The delay must outlast the raising of ten events at one every third frame, or fewer than ten
    // would be held when the fetch completes.
    remote.latency = 1.0;
    auto& events = MakeLogEvents();
    auto& rc = MakeRemoteConfig();
    int raised = 0;
    int completedFrame = -1;
    // The frame limit ends the loop if the fetch never completes; completedFrame is then still -1
    // and the check after the loop fails.
    while (!rc.IsFetchComplete() && Frame() < 600) {
        if (raised < 10 && Frame() % 3 == 0) {
            events.LogAnalyticsEvent("level_start",
                                     {Parameter("level", std::to_string(raised) + "_map1")});
            ++raised;
        }
        engine().Tick();
        // The frame in which the fetch completes also releases the events, so the list has to be
        // empty only after frames that leave the fetch pending.
        if (rc.IsFetchComplete()) {
            completedFrame = Frame();
        } else {
            ASSERT_TRUE(analytics->Events().empty())
                << "nothing goes out before the fetch, frame " << Frame();
        }
    }
    ASSERT_EQ(raised, 10) << "all ten raised while loading";
    ASSERT_GT(completedFrame, 0);
    ASSERT_EQ(analytics->Events().size(), 10u) << "all released in the frame the fetch completed";
    const double releasedAt = analytics->Events().front().time;
    for (int i = 0; i < 10; ++i) {
        // Exact equality is meant: one release in one frame gives a single time stamp.
        EXPECT_EQ(analytics->Events()[i].time, releasedAt);
        EXPECT_EQ(std::get<std::string>(analytics->Events()[i].parameters[0].value),
                  std::to_string(i) + "_map1")
            << "in the order raised";
    }

    // Afterwards an event goes out at once.
    events.LogAnalyticsEvent("Level Passed!");
    ASSERT_EQ(analytics->Events().size(), 11u);
    EXPECT_EQ(analytics->Events().back().name, "level_passed_");
}

TEST_F(LogEventManagerTest, WaitForServicesInitRunsTheActionAfterTheFetch) {
    auto& events = MakeLogEvents();
    int ran = 0;
    events.WaitForServicesInit([&] { ++ran; });
    Frames(3);
    EXPECT_EQ(ran, 0) << "no remote configuration yet";
    MakeRemoteConfig();
    ASSERT_TRUE(RunUntilFetched());
    EXPECT_EQ(ran, 1);
    // No frame is run between this call and the check, so the action has to run inside the call
    // once the fetch is complete.
    events.WaitForServicesInit([&] { ++ran; });
    EXPECT_EQ(ran, 2);
}

TEST_F(LogEventManagerTest, RevenueCarriesItsValueAsANumberAndGoesToAttribution) {
    auto& events = MakeLogEvents();
    MakeRemoteConfig();
    ASSERT_TRUE(RunUntilFetched());
    // The last field, the precision "estimated", is not among the eight parameters expected below.
    platform::AdInfo info{"Harbor Exchange",      "rewarded-main", "REWARDED",
                          "use_shield_lv 3_map1", 0.0125,          "estimated"};
    events.OnAdsRevenuePaid(info);
    ASSERT_EQ(analytics->Events().size(), 1u);
    const auto& e = analytics->Events()[0];
    EXPECT_EQ(e.name, "ad_impression");
    const std::vector<std::string> names = {"ad_platform",  "ad_source", "ad_unit_name",
                                            "currency",     "value",     "placement",
                                            "country_code", "ad_format"};
    ASSERT_EQ(e.parameters.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(e.parameters[i].name, names[i]);
        // Only "value" may be a number; the other seven go out as text.
        EXPECT_EQ(e.parameters[i].IsNumber(), names[i] == "value") << names[i];
    }
    EXPECT_DOUBLE_EQ(std::get<double>(e.parameters[4].value), 0.0125);
    EXPECT_EQ(std::get<std::string>(e.parameters[3].value), "USD");
    // The blank in "lv 3" is still there: the revenue report passes the placement on as given,
    // unlike the show and click reports, which put an underscore in its place.
    EXPECT_EQ(std::get<std::string>(e.parameters[5].value), "use_shield_lv 3_map1");
}

TEST_F(LogEventManagerTest, IsUseDebugSwitchesTheWholeLog) {
    auto& events = MakeLogEvents([](LogEventManager& m) { m.IsUseDebug = false; });
    EXPECT_FALSE(engine::Logger::IsEnabled());
    engine::Log("quiet please");
    EXPECT_FALSE(Logged("quiet please"));
    // The logger's switch is static and would outlast the manager, so its removal has to turn
    // logging back on.
    engine::Object::Destroy(&events.gameObject());
    Frames(1);
    EXPECT_TRUE(engine::Logger::IsEnabled());
}

}  // namespace
