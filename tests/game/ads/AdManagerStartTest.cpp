/*
 * Checks what the manager does from waking through its first seconds: which policy wins, which
 * loads go out, when IsAdsInited and CanInitServices rise, and what stays shut without an SDK key.
 * Make returns before the service has started, so a test can look at the state in between, while
 * Started runs on past the first loads. The remaining tests cover a second manager, the stored
 * show counts, revenue reports and the values shipped in ads.json.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "AdsTestWorld.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Object.h"
#include "platform/ads/AdsConfig.h"

using platform::AdFormat;

TEST_F(AdsTestWorld, StoredPolicyOAtFirstStartWritesTheSceneDefault) {
    // True and 33 differ from the type's own defaults of false and 20, so the stored text can only
    // match the scene's policy and not a fresh object.
    policy.IsShowBanner = true;
    policy.TimeBetweenShowFull = 33;
    AdManager& m = Make();
    EXPECT_EQ(engine::Prefs::GetString("AdsSetting"), policy.ToJson());
    EXPECT_EQ(m.curSetting, policy);
}

TEST_F(AdsTestWorld, StoredPolicyWinsOverTheSceneDefault) {
    AdsRemoteSetting stored;
    // The scene default leaves IsOffAds false, so the flag alone tells which of the two policies
    // is in force.
    stored.IsOffAds = true;
    engine::Prefs::SetString("AdsSetting", stored.ToJson());
    AdManager& m = Make();
    EXPECT_TRUE(m.IsOffAds());
    EXPECT_EQ(engine::Prefs::GetString("AdsSetting"), stored.ToJson());
}

TEST_F(AdsTestWorld, DamagedStoredPolicyFallsBackToTheSceneDefaultAndIsKept) {
    policy.TimeBetweenShowFull = 7;
    // Cut off in the middle of true, so the text is not valid JSON.
    engine::Prefs::SetString("AdsSetting", "{\"IsOffAds\": tr");
    AdManager& m = Make();
    EXPECT_EQ(m.curSetting.TimeBetweenShowFull, 7);
    EXPECT_TRUE(world.Logged("stored policy does not parse"));
    EXPECT_EQ(engine::Prefs::GetString("AdsSetting"), "{\"IsOffAds\": tr")
        << "only a remote text replaces it";
}

TEST_F(AdsTestWorld, StartUpLoadsEveryFormatAndRaisesTheServicesFlag) {
    policy.IsUseAppOpenAd = true;
    AdManager& m = Make();
    EXPECT_TRUE(world.Logged("InitAds aoa banner full reward"));
    EXPECT_TRUE(world.Logged("AdsInited"));
    EXPECT_FALSE(m.IsAdsInited);
    // Just past the 0.5 s start of the service and well before the 1 s loads can end, so the
    // counts below are requests sent, not loads finished.
    RealSeconds(0.55f);
    EXPECT_TRUE(m.IsAdsInited);
    EXPECT_EQ(m.countryCode, "VN");
    EXPECT_EQ(sdk().LoadRequests(AdFormat::Rewarded), 1);
    EXPECT_EQ(sdk().LoadRequests(AdFormat::Interstitial), 1);
    EXPECT_EQ(sdk().LoadRequests(AdFormat::AppOpen), 1);
    ASSERT_NE(sdk().Banner("banner"), nullptr);
    EXPECT_EQ(sdk().Banner("banner")->width, 350.0f);
    EXPECT_EQ(sdk().Banner("banner")->position, platform::BannerPosition::BottomCenter);
    EXPECT_EQ(sdk().Banner("banner")->background.a, 0.0f) << "NoColor is transparent white";
    EXPECT_EQ(sdk().Banner("banner")->background.r, 1.0f);
    // Stops the test if the number of lines differs, since entries 0 and 3 are read next.
    ASSERT_EQ(attribution->Lines().size(), 4u);
    EXPECT_NE(attribution->Lines()[0].find("\"appId\":\"com.fivetowers.test\""), std::string::npos);
    EXPECT_NE(attribution->Lines()[3].find("startAdRevenue"), std::string::npos);
    for (const auto& line : world.logLines()) {
        EXPECT_EQ(line.find("test-key"), std::string::npos)
            << "the SDK key is never logged: " << line;
        EXPECT_EQ(line.find("attribution-key"), std::string::npos)
            << "nor the attribution key: " << line;
    }
}

TEST_F(AdsTestWorld, ServicesMayStartOneSecondAfterTheServiceIsUp) {
    AdManager& m = Make();
    RealSeconds(0.55f);
    ASSERT_TRUE(m.IsAdsInited);
    // 0.55 s and 0.9 s make 1.45 s, short of the 1.5 s at which the flag is due (0.5 s start plus
    // 1 s). Another 0.15 s brings the clock to 1.6 s, just past it.
    RealSeconds(0.9f);
    EXPECT_FALSE(m.CanInitServices);
    RealSeconds(0.15f);
    EXPECT_TRUE(m.CanInitServices);
}

TEST_F(AdsTestWorld, WithoutSdkKeyNothingEverLoadsAndEveryAskIsAnsweredAtOnce) {
    sdkKey = "";
    policy.IsUseAppOpenAd = true;
    policy.IsShowBanner = true;
    AdManager& m = Make();
    RealSeconds(10.0f);
    EXPECT_FALSE(m.IsAdsInited);
    EXPECT_FALSE(m.CanInitServices) << "the remote configuration never starts";
    // The starting value -1 tells a callback that never ran from one that answered false, which
    // stores 0. The app-open callback carries no result, so its calls are counted instead.
    int full = -1, reward = -1, aoa = 0;
    m.ShowFull("winlv0_map1", [&](bool shown) { full = shown; });
    m.ShowRewardedVideo("use_hint_lv0_map1", [&](bool earned) { reward = earned; });
    m.ShowAppOpen("app_unpause", [&] { ++aoa; });
    EXPECT_EQ(full, 0);
    EXPECT_EQ(reward, 0);
    EXPECT_EQ(aoa, 1);
    m.ShowBanner(false);
    Frames(5);
    EXPECT_EQ(sdk().ShowRequests(AdFormat::Interstitial), 0);
    EXPECT_EQ(sdk().ShowRequests(AdFormat::Rewarded), 0);
    EXPECT_EQ(sdk().ShowRequests(AdFormat::AppOpen), 0);
    const auto* banner = sdk().Banner("banner");
    EXPECT_TRUE(banner == nullptr || !banner->loaded) << "no banner without the service";
    EXPECT_TRUE(attribution->Lines().empty());
}

TEST_F(AdsTestWorld, SecondManagerRemovesItsOwnRootAndTheFirstSurvivesSceneLoads) {
    engine::Engine& e = world.engine();
    e.RegisterScene(1, "MainScene", [](engine::Engine& engine) { engine.CreateObject("Level"); });
    AdManager& first = Make();
    e.BeginBatch();
    engine::Object& root2 = e.CreateObject("AdsRoot2");
    // The second manager sits on a child object, so the test can tell the removal of the whole
    // root from the removal of the manager's own object.
    engine::Object& child = e.CreateObject("AdManager2", &root2.transform());
    auto* second = child.AddComponent<AdManager>();
    e.EndBatch();
    EXPECT_EQ(AdManager::Ins, &first);
    // A Ref turns false once its object is gone, so it can still be asked after the scene load,
    // when a plain pointer might dangle.
    engine::Ref<engine::Object> secondRoot(&root2);
    engine::Ref<AdManager> kept(&first);
    e.LoadScene(1);
    Frames(2);
    EXPECT_FALSE(secondRoot) << "the later instance's root is gone";
    EXPECT_TRUE(kept) << "the first instance lives on across the scene load";
    EXPECT_EQ(AdManager::Ins, &first);
    (void)second;
}

TEST_F(AdsTestWorld, ShowCountsAreReadAtTheFirstFrame) {
    // Three different numbers, so a count read from the wrong key would show up.
    engine::Prefs::SetInt("NumInterShowed", 4);
    engine::Prefs::SetInt("NumRewardShowed", 5);
    engine::Prefs::SetInt("NumAOAShowed", 6);
    AdManager& m = Make();
    Frames(1);
    EXPECT_EQ(m.numInterShowed, 4);
    EXPECT_EQ(m.numRewardShowed, 5);
    EXPECT_EQ(m.numAOAShowed, 6);
}

TEST_F(AdsTestWorld, RevenueOfEveryFormatGoesToAnalyticsAndAttributionWhenPresent) {
    policy.IsUseAppOpenAd = true;
    AdManager& m = Started();
    RealSeconds(6.0f);  // the first-open advertisement
    m.ShowRewardedVideo("use_hint_lv0_map1", {});
    RealSeconds(6.0f);
    // Reports come in the order of the showings: the app-open advertisement ran by itself first,
    // then the requested rewarded one.
    ASSERT_EQ(log.revenue.size(), 2u);
    EXPECT_EQ(log.revenue[0].adFormat, "APP_OPEN");
    EXPECT_EQ(log.revenue[1].adFormat, "REWARDED");
    EXPECT_EQ(log.revenue[1].networkName, "TestNetwork");
    EXPECT_DOUBLE_EQ(log.revenue[1].revenue, 0.01);
    EXPECT_TRUE(log.Has("attribution REWARDED"));

    log.available = false;
    // Lets the next rewarded advertisement load, so the count stays at 2 for want of an analytics
    // manager and not for want of a showing.
    RealSeconds(1.2f);
    m.ShowRewardedVideo("use_hint_lv0_map1", {});
    RealSeconds(6.0f);
    EXPECT_EQ(log.revenue.size(), 2u) << "no analytics manager, no revenue report";
}

TEST(AdManagerSceneValuesTest, ShippedConfigurationStartsTheStandInOnItsOwn) {
    // Removes a key set in the environment, so the one checked below has to come from ads.json.
    // The change holds for the rest of the process, not only for this test.
    unsetenv(platform::kAdsKeyEnvironment);
    engine::testing::TestWorld world;
    engine::Engine& e = world.engine();
    e.BeginBatch();
    auto* m = e.CreateObject("AdManager").AddComponent<AdManager>();
    // Loaded inside the batch, as Make does with its settings, so the manager has its values when
    // it wakes.
    m->LoadSceneValues(platform::LoadAdsConfig(engine::ContentPath("ads.json")));
    e.EndBatch();
    EXPECT_EQ(m->androidRemoteKey, "test_android");
    EXPECT_EQ(m->mapPrefString, "idMap");
    EXPECT_EQ(m->levelPrefString, "IdOrder");
    EXPECT_TRUE(m->isAutoLoadFull);
    EXPECT_TRUE(m->curSetting.IsUseAppOpenAd);
    EXPECT_FALSE(m->curIdSetting.MEDIATION_SDK_KEY.empty()) << "the key comes from the configuration";
    ASSERT_NE(platform::AdMediation::Current(), nullptr) << "installed by the manager when nobody did";
    world.RealSeconds(1.0f);
    EXPECT_TRUE(m->IsAdsInited);
}
