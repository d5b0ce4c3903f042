#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ContentPath.h"
#include "engine/testing/TestWorld.h"
#include "platform/ads/AdStandInSettings.h"
#include "platform/ads/AdsConfig.h"

namespace platform {
namespace {

class AdsConfigFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keep the directory apart from those of parallel runs and of
        // the fixture's other tests.
        dir = std::filesystem::temp_directory_path() /
              ("ft_ads_config_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // A key already set in the shell that runs the tests would override the ones from the
        // files.
        unsetenv(kAdsKeyEnvironment);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        unsetenv(kAdsKeyEnvironment);
    }
    std::string Write(const std::string& name, const std::string& text) {
        auto path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path dir;
    engine::testing::TestWorld world;  // captures the log
};

TEST_F(AdsConfigFiles, OverrideFileMergesOverTheShippedDefaults) {
    auto overrides = Write(
        "o.json", R"({"standIn": {"fillRate": 0, "rewarded": {"fillRate": 1}}, "sdkKey": ""})");
    auto config = LoadAdsConfig(engine::ContentPath("ads.json"), overrides);
    EXPECT_TRUE(config.contains("policy")) << "defaults kept";
    EXPECT_EQ(AdsSdkKey(config), "");
    auto s = AdStandInSettings::FromJson(config["standIn"]);
    // The common fillRate of 0 reaches interstitial, which has no value of its own here, while the
    // rewarded section's 1 beats it.
    EXPECT_EQ(s.interstitial.fillRate, 0.0);
    EXPECT_EQ(s.rewarded.fillRate, 1.0);
    EXPECT_EQ(s.banner.clickRate, 0.01) << "per-format value from the defaults";
    EXPECT_EQ(s.appOpen.clickRate, 0.05) << "common value from the defaults";
}

TEST_F(AdsConfigFiles, UnreadableOrMalformedOverrideIsReportedAndSkipped) {
    for (std::string path : {Write("bad.json", "{ not json"), (dir / "missing.json").string(),
                             Write("list.json", "[1, 2]")}) {
        // Messages from the previous path must not satisfy the check for this one.
        world.ClearLog();
        auto config = LoadAdsConfig(engine::ContentPath("ads.json"), path);
        // "standIn" can come only from the shipped defaults, since none of the three override
        // files supplies it.
        EXPECT_TRUE(config.contains("standIn")) << path;
        EXPECT_TRUE(world.Logged(std::filesystem::path(path).filename().string())) << path;
    }
}

TEST_F(AdsConfigFiles, KeyFromEnvironmentWinsAndIsNeverLogged) {
    auto path = Write("k.json", R"({"sdkKey": "from-file-secret"})");
    auto config = LoadAdsConfig(path);
    EXPECT_EQ(AdsSdkKey(config), "from-file-secret");
    setenv(kAdsKeyEnvironment, "from-env-secret", 1);
    EXPECT_EQ(AdsSdkKey(config), "from-env-secret");
    setenv(kAdsKeyEnvironment, "", 1);
    EXPECT_EQ(AdsSdkKey(config), "from-file-secret") << "an empty variable does not count";
    for (const auto& line : world.logLines())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST(AdStandInSettingsTest, MalformedValuesKeepDefaultsAndRatesAreClamped) {
    engine::testing::TestWorld world;
    auto json = engine::Json::parse(R"({
        "fillRate": "lots", "clickRate": 3, "loadLatency": [2, 0.5], "displayLength": -4,
        "networks": ["A", 5, ""], "interstitial": 12, "banner": {"revenue": [1, "x"]}
    })");
    auto s = AdStandInSettings::FromJson(json);
    AdFormatBehaviour d;
    EXPECT_EQ(s.rewarded.fillRate, d.fillRate);
    // Out-of-range numbers are pulled to the nearest bound: clickRate 3 becomes 1, displayLength
    // -4 becomes 0. The reversed latency pair [2, 0.5] is put in order.
    EXPECT_EQ(s.rewarded.clickRate, 1.0);
    EXPECT_EQ(s.rewarded.loadLatencyMin, 0.5);
    EXPECT_EQ(s.rewarded.loadLatencyMax, 2.0);
    EXPECT_EQ(s.rewarded.displayLength, 0.0);
    EXPECT_EQ(s.rewarded.networks, std::vector<std::string>{"A"});
    EXPECT_EQ(s.interstitial.clickRate, 1.0)
        << "a malformed format section falls back to the common one";
    // One bad element discards the whole pair, so the valid 1 in [1, "x"] is not used as a
    // minimum.
    EXPECT_EQ(s.banner.revenueMin, d.revenueMin);
    EXPECT_TRUE(world.Logged("\"fillRate\" is not a number"));
    EXPECT_TRUE(world.Logged("\"interstitial\" is not an object"));
    EXPECT_TRUE(world.Logged("\"revenue\" is neither"));
}

}  // namespace
}  // namespace platform
