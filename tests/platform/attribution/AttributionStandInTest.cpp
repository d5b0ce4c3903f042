#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Json.h"
#include "engine/testing/TestWorld.h"
#include "platform/attribution/AttributionStandIn.h"

namespace platform {
namespace {

TEST(AttributionStandInTest, EveryCallIsOneJsonLineAndTheKeyStaysOut) {
    engine::testing::TestWorld world;
    auto path = std::filesystem::temp_directory_path() /
                ("ft_attribution_" + std::to_string(::getpid()) + ".jsonl");
    // Process ids are reused, so a file left by an earlier run could otherwise add to the five
    // lines expected below.
    std::filesystem::remove(path);
    {
        AttributionStandIn attribution(path.string(), [] { return 1.5; });
        attribution.Initialize("very-secret-key", "com.example.app");
        attribution.EnableTcfDataCollection(true);
        attribution.Start();
        attribution.StartAdRevenue();
        attribution.LogAdRevenue(
            {"Net", "Mediation", 0.25, "USD", {{"ad_unit", "u"}, {"ad_type", "REWARDED"}}});
    }
    std::ifstream in(path);
    std::vector<engine::Json> lines;
    for (std::string line; std::getline(in, line);) {
        // Searching the raw text before parsing covers field names and values alike; the file
        // shows merely that a key was given, as appKeySet.
        EXPECT_EQ(line.find("very-secret-key"), std::string::npos);
        lines.push_back(engine::Json::parse(line));
    }
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["call"], "initialize");
    EXPECT_EQ(lines[0]["appKeySet"], true);
    EXPECT_EQ(lines[0]["appId"], "com.example.app");
    EXPECT_EQ(lines[1]["enabled"], true);
    EXPECT_EQ(lines[2]["call"], "start");
    EXPECT_EQ(lines[3]["call"], "startAdRevenue");
    EXPECT_EQ(lines[4]["revenue"], 0.25);
    EXPECT_TRUE(lines[4]["revenue"].is_number());
    // A map sorted by name would put "ad_type" first, so finding "ad_unit" here proves insertion
    // order.
    EXPECT_EQ(lines[4]["extras"].begin().key(), "ad_unit") << "extras keep their order";
    EXPECT_EQ(lines[4]["time"], 1.5);
    std::filesystem::remove(path);
}

TEST(AttributionStandInTest, UnwritableFileIsReportedOnceAndLinesStayInMemory) {
    engine::testing::TestWorld world;
    AttributionStandIn attribution("/nonexistent-dir/attribution.jsonl");
    attribution.Initialize("k", "id");
    attribution.Start();
    EXPECT_EQ(attribution.Lines().size(), 2u);
    int reports = 0;
    // Adds 1 for a matching log line and 0 otherwise. Two calls were made on the unwritable path,
    // yet the sum must be 1.
    for (const auto& l : world.logLines())
        reports += l.find("cannot be written") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace platform
