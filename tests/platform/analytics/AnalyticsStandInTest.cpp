#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/core/Json.h"
#include "support/TempDirectory.h"
#include "platform/analytics/AnalyticsStandIn.h"

namespace {

// Turns a JSON Lines file into one parsed value per line, in file order, so an index in the result
// is the position of the call that wrote it.
std::vector<engine::Json> ReadLines(const std::string& file) {
    std::vector<engine::Json> out;
    std::istringstream in(TempDirectory::Read(file));
    for (std::string line; std::getline(in, line);) out.push_back(engine::Json::parse(line));
    return out;
}

TEST(AnalyticsStandIn, AppendsEventsInOrderWithTypedParameters) {
    TempDirectory dir;
    const std::string file = dir.File("analytics.jsonl");
    double now = 3.5;
    // The clock captures now by reference, so assigning to now moves the time of later events: the
    // first is stamped 3.5, the second 4.0.
    platform::AnalyticsStandIn analytics(file, [&] { return now; });
    analytics.SetSessionTimeoutDuration(1800);
    analytics.LogEvent("clickbanner");
    now = 4.0;
    const std::vector<platform::AnalyticsParameter> params = {
        {"level", "0_map1"}, {"value", 0.25}, {"a", "x"}};
    analytics.LogEvent("ad_impression", params);

    const auto lines = ReadLines(file);
    // Three lines for two events, because the session timeout setting is written as a line of its
    // own ahead of them.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["setting"], "sessionTimeout");
    EXPECT_EQ(lines[0]["value"], 1800.0);
    EXPECT_EQ(lines[1]["event"], "clickbanner");
    EXPECT_TRUE(lines[1]["parameters"].empty());
    EXPECT_EQ(lines[1]["time"], 3.5);
    EXPECT_EQ(lines[2]["event"], "ad_impression");
    EXPECT_EQ(lines[2]["time"], 4.0);
    const auto& p = lines[2]["parameters"];
    ASSERT_EQ(p.size(), 3u);
    // Comparing whole objects pins the type tag as well as the value: a string stays "string" and
    // 0.25 stays a JSON number.
    EXPECT_EQ(p[0], engine::Json::parse(R"({"name":"level","type":"string","value":"0_map1"})"));
    EXPECT_EQ(p[1], engine::Json::parse(R"({"name":"value","type":"double","value":0.25})"));
    EXPECT_EQ(p[2]["name"], "a") << "parameters keep their order";

    // A second stand-in on the same file appends: the file holds the whole history.
    platform::AnalyticsStandIn again(file);
    again.LogEvent("level_start");
    EXPECT_EQ(ReadLines(file).size(), 4u);
}

TEST(AnalyticsStandIn, DropsEventsWhileCollectionIsOff) {
    platform::AnalyticsStandIn analytics("");
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("level_start");
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.SetUserProperty(platform::kUserPropertySignUpMethod, "Google");
    analytics.LogEvent("level_passed");
    // The user property set in between is not counted as an event, and the event dropped earlier
    // is not replayed once collection is on again.
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].name, "level_passed");
    EXPECT_EQ(analytics.DroppedEvents(), 1);
    EXPECT_EQ(analytics.UserProperty("sign_up_method"), "Google");
}

TEST(AnalyticsStandIn, UnwritableFileKeepsLinesInMemory) {
    testing::internal::CaptureStderr();
    platform::AnalyticsStandIn analytics("/nonexistent-dir/analytics.jsonl");
    analytics.LogEvent("a");
    analytics.LogEvent("b");
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(analytics.Events().size(), 2u);
    EXPECT_NE(logged.find("cannot be written"), std::string::npos);
}

}  // namespace
