// The four service managers together on a headless engine, as the boot scene
// assembles them, with the stand-ins writing their files to a data directory.
#include <gtest/gtest.h>

#include <sstream>

#include "API/Ads/Scripts/AdManager.h"
#include "API/Common/StaticClass.h"
#include "engine/core/ContentPath.h"
#include "engine/prefs/Prefs.h"
#include "game/services/ServicesTestWorld.h"
#include "platform/ads/AdStandInSetup.h"
#include "platform/ads/AdsConfig.h"
#include "platform/analytics/AnalyticsStandInSetup.h"
#include "platform/attribution/AttributionStandInSetup.h"

namespace {

// Parses a file that holds one JSON value per line, keeping the order of the lines, which the test
// relies on for the sequence of calls.
std::vector<engine::Json> JsonLines(const std::string& file) {
    std::vector<engine::Json> out;
    std::istringstream in(TempDirectory::Read(file));
    for (std::string line; std::getline(in, line);) out.push_back(engine::Json::parse(line));
    return out;
}

class ServicesBoot : public ServicesTestWorld {
protected:
    void Boot() {
        engine::Json config = platform::LoadAdsConfig(engine::ContentPath("ads.json"));
        // Certain outcomes: every load fills after 1 s, nothing is clicked or fails.
        config["standIn"] = engine::Json::parse(R"({
            "initLatency": 0.5, "fillRate": 1, "loadLatency": 1, "displayLength": 3, "clickRate": 0,
            "earlyCloseRate": 0, "displayFailureRate": 0, "revenue": 0.02, "networks": ["Harbor Exchange"],
            "countryCode": "VN"})");
        // A recognisable text that the last check on the attribution file searches for.
        config["sdkKey"] = "boot-test-key";
        platform::InstallAdStandIn(engine(), config);
        platform::InstallAttributionStandIn(files.File("attribution.jsonl"));
        // Points the fixture's member at the instance that writes the file.
        analytics = &platform::InstallAnalyticsStandIn(files.File("analytics.jsonl"));

        engine::Engine& e = engine();
        e.BeginBatch();
        engine::Object& root = e.CreateObject("Services");
        auto* ads = e.CreateObject("AdManager", &root.transform()).AddComponent<AdManager>();
        ads->LoadSceneValues(config);
        e.EndBatch();
        // The remote configuration waits for the real advertising side.
        MakeRemoteConfig([](RemoteConfigManager& m) { m.canInitServices = nullptr; });
        MakeLogEvents();
        MakeAlarms();
    }

    // Gives the index of the first log line that contains the fragment, or -1 if there is none.
    // Only the first match counts, so a fragment should not also occur in an earlier, unrelated
    // line.
    int LineOf(std::string_view fragment) const {
        const auto& lines = world->logLines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(ServicesBoot, StartUpOrderAndWhatReachesTheFiles) {
    // Set before the restart so that the run begins at a fixed local time; the number of reminders
    // expected at the end belongs to this start.
    wallClock = LocalTime(2024, 3, 1, 12, 0);
    Restart();
    // Has to be in place before the fetch, which is where the manager picks it up.
    remoteValues["test_android_more_game_link"] = "https://example.com/more-games";
    Boot();
    ASSERT_TRUE(RunUntilFetched(60 * 10));
    // Taken straight after the fetch, as the lower bound for the event times checked below.
    const double fetchedAt = engine().time().time;
    Seconds(4.0f);  // the first app-open advertisement plays out

    // The advertising side starts first; the remote configuration follows it step by step.
    const char* order[] = {"AdsInited",
                           "WaitAds",
                           "InitDefault",
                           "SetDefaultData",
                           "EndInitDefaultData",
                           "StartFetchData",
                           "RemoteConfig: fetch complete",
                           "Key test_android_notification_setting: O"};
    // Starting at -1 makes the strict comparison do two jobs: a missing step also gives -1 and
    // fails, and a step logged too early fails against the line before it.
    int previous = -1;
    for (const char* step : order) {
        const int line = LineOf(step);
        EXPECT_GT(line, previous) << step;
        previous = line;
    }
    EXPECT_TRUE(AdManager::Ins->CanInitServices);
    EXPECT_EQ(StaticClass::MoreGameLink(), "https://example.com/more-games");
    EXPECT_NE(engine::Prefs::GetString(StaticClass::ALARM_SETTING, "O"), "O")
        << "the scene schedule was stored";

    // analytics.jsonl: the settings first, then the events, none before the fetch completed.
    const auto lines = JsonLines(files.File("analytics.jsonl"));
    // Three settings and at least one event; fatal because the lines are indexed directly below.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0]["setting"], "collectionEnabled");
    EXPECT_EQ(lines[1]["setting"], "userProperty");
    EXPECT_EQ(lines[1]["value"], "Google");
    EXPECT_EQ(lines[2]["setting"], "sessionTimeout");
    EXPECT_EQ(lines[2]["value"], 1800.0);
    bool sawAppOpenAsked = false;
    bool sawImpression = false;
    // The first three lines are the settings, so events start at index 3.
    for (size_t i = 3; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].contains("event")) << lines[i].dump();
        // The small tolerance allows for rounding when a time is written as text and read back.
        EXPECT_GE(lines[i]["time"].get<double>(), fetchedAt - 1e-6) << lines[i].dump();
        // The flags gather over all lines, so one matching event anywhere is enough and its
        // position is left open.
        sawAppOpenAsked |= lines[i]["event"] == "show_aoa_ads";
        if (lines[i]["event"] == "ad_impression") {
            sawImpression = true;
            // Index 4 is the place of "value" in the revenue event, after platform, source, unit
            // name and currency; the file must also record it as a number.
            EXPECT_EQ(lines[i]["parameters"][4]["name"], "value");
            EXPECT_EQ(lines[i]["parameters"][4]["type"], "double");
        }
    }
    EXPECT_TRUE(sawAppOpenAsked) << "the first-open advertisement was reported";
    EXPECT_TRUE(sawImpression);

    // attribution.jsonl: started once the mediation service was up, then the revenue.
    const auto attribution = JsonLines(files.File("attribution.jsonl"));
    std::vector<std::string> calls;
    for (const auto& l : attribution) calls.push_back(l["call"].get<std::string>());
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0], "initialize");
    // Only "initialize" has a fixed place; the other two calls are looked for anywhere in the
    // list.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "start"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "logAdRevenue"), calls.end());
    // Searches the whole text of each line, so the key is found in whichever field it might
    // appear.
    for (const auto& l : attribution)
        EXPECT_EQ(l.dump().find("boot-test-key"), std::string::npos) << "no key in the files";

    // The month of reminders went to the notification service.
    ASSERT_TRUE(testWorld().FramesUntil([] { return !AlarmManager::Ins->IsRegistering(); }, 200));
    EXPECT_EQ(notifications->Schedule().size(), 61u);
}

}  // namespace
