// The advertising side together with the real remote configuration and
// analytics managers on their stand-ins: start-up order, the policy re-read on
// fetch completion, and the reports reaching analytics and attribution.
#include <gtest/gtest.h>

#include "API/LogEvent/Scripts/LogEventManager.h"
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "AdsTestWorld.h"
#include "support/TempDirectory.h"
#include "platform/analytics/AnalyticsStandInSetup.h"
#include "platform/remoteconfig/RemoteConfigStandInSetup.h"

namespace {

class AdsWithServices : public AdsTestWorld {
protected:
    // Boot scene order: advertising, remote configuration, analytics.
    void Boot(const engine::Json& remoteValues) {
        engine::Json document = engine::Json::object();
        document["values"] = remoteValues;
        platform::RemoteConfigStandInSettings settings;
        // A fetch takes 0.5 s, which separates the moment it is allowed from the moment it
        // completes, so a test can look in between.
        settings.latency = 0.5;
        settings.source = files.Write("remote.json", document.dump());
        platform::InstallRemoteConfigStandIn(world.engine(), settings);
        analytics = &platform::InstallAnalyticsStandIn("");
        // Runs after Make has set the recording log and the fixed text source, and takes both away
        // again. Reports and the policy text then go through the real managers, so the fixture's
        // log and remoteValue play no part in these tests.
        Make([](AdManager& m) {
            m.SetEventLog(nullptr);
            m.SetRemoteTextSource(nullptr);
        });
        engine::Engine& e = world.engine();
        e.BeginBatch();
        remote = e.CreateObject("RemoteConfig").AddComponent<RemoteConfigManager>();
        events = e.CreateObject("LogEvent").AddComponent<LogEventManager>();
        e.EndBatch();
    }

    const platform::AnalyticsStandIn::Event* Sent(const std::string& name) const {
        for (const auto& ev : analytics->Events())
            if (ev.name == name) return &ev;
        return nullptr;
    }

    TempDirectory files;
    // These three are set by Boot and stay null until then; the fixture does not own what they
    // point to.
    platform::AnalyticsStandIn* analytics = nullptr;
    RemoteConfigManager* remote = nullptr;
    LogEventManager* events = nullptr;
};

TEST_F(AdsWithServices, FetchWaitsForTheAdvertisingSideAndThenReplacesThePolicy) {
    AdsRemoteSetting remotePolicy;
    remotePolicy.TimeBetweenShowFull = 40;
    remotePolicy.IsShowBanner = true;
    // The policy is a JSON text held as a string inside the JSON document, under the key the
    // manager looks up.
    Boot({{"test_android", remotePolicy.ToJson()}});
    AdManager& m = *AdManager::Ins;
    EXPECT_EQ(m.curSetting, policy) << "the scene default until the fetch";

    // Interstitials asked for during loading are reported once the fetch is done.
    RealSeconds(0.6f);
    ASSERT_TRUE(m.IsAdsInited);
    ASSERT_FALSE(m.CanInitServices);
    m.ShowFull("winlv0_map1", {});
    // Now 1.1 s after Boot. A fetch begun on waking would have completed with its 0.5 s latency,
    // so an open fetch here proves that it waits.
    RealSeconds(0.5f);
    EXPECT_FALSE(remote->IsFetchComplete()) << "not before the advertising side allows it";
    // Now 1.6 s after Boot, just past the 1.5 s at which CanInitServices rises, while the fetch
    // still has most of its latency ahead.
    RealSeconds(0.5f);
    ASSERT_TRUE(m.CanInitServices);
    EXPECT_EQ(Sent("show_interstitial_ads"), nullptr) << "held until the fetch completes";

    // 600 is a limit in frames, so a fetch that never completes fails the assertion instead of
    // running for ever.
    ASSERT_TRUE(world.FramesUntil([&] { return remote->IsFetchComplete(); }, 600));
    EXPECT_EQ(m.curSetting, remotePolicy);
    EXPECT_EQ(engine::Prefs::GetString("AdsSetting"), remotePolicy.ToJson());
    EXPECT_TRUE(m.ShowFirstOpen() && m.ShowedFirstOpen())
        << "no app-open advertisement to wait for";
    Frames(1);
    const auto* asked = Sent("show_interstitial_ads");
    ASSERT_NE(asked, nullptr);
    ASSERT_EQ(asked->parameters.size(), 1u);
    EXPECT_EQ(asked->parameters[0].name, "placement");
}

TEST_F(AdsWithServices, RevenueReachesAnalyticsAsANumberAndAttribution) {
    // Even with no values to deliver the fetch completes, and the analytics reports are held until
    // it does.
    Boot(engine::Json::object());
    AdManager& m = *AdManager::Ins;
    ASSERT_TRUE(world.FramesUntil([&] { return remote->IsFetchComplete(); }, 600));
    m.ShowRewardedVideo("get_skin_lv 0_map1_3", {});
    RealSeconds(5.5f);
    const auto* impression = Sent("ad_impression");
    ASSERT_NE(impression, nullptr);
    bool sawValue = false, sawCountry = false;
    for (const auto& p : impression->parameters) {
        // std::get throws when the value has another type, so IsNumber is asked first; a revenue
        // sent as text then fails the check without an exception.
        if (p.name == "value") sawValue = p.IsNumber() && std::get<double>(p.value) == 0.01;
        if (p.name == "country_code") sawCountry = std::get<std::string>(p.value) == "VN";
    }
    EXPECT_TRUE(sawValue);
    EXPECT_TRUE(sawCountry) << "the country the mediation service reported";
    const auto* reward = Sent("show_rewarded_ads");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(std::get<std::string>(reward->parameters[0].value), "get_skin_lv_0_map1_3")
        << "blanks become _";
    bool attributed = false;
    for (const auto& line : attribution->Lines())
        attributed |= line.find("logAdRevenue") != std::string::npos;
    EXPECT_TRUE(attributed);
}

TEST_F(AdsWithServices, WithoutSdkKeyTheRemoteConfigurationNeverFetches) {
    sdkKey = "";
    Boot(engine::Json::object());
    // With a key, start and fetch would be over after about 2 s, so 10 s leaves no doubt that the
    // fetch is not merely late.
    RealSeconds(10.0f);
    EXPECT_FALSE(remote->IsFetchComplete());
    // The report of this request waits for a fetch that never comes, so analytics must stay empty.
    AdManager::Ins->ShowFull("winlv0_map1", {});
    EXPECT_TRUE(analytics->Events().empty());
}

}  // namespace
