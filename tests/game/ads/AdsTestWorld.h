#pragma once
// A headless engine with the advertisement manager on the stand-in mediation
// service: certain outcomes (full fill, 1 s loads, 5 s advertisements) unless
// a test changes them, an in-memory store and every report recorded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "API/Ads/Scripts/AdManager.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/attribution/AttributionStandIn.h"
#include "platform/os/AppLifecycle.h"

// What a caller heard: how many answers, the last one and the frame it came in.
struct Answer {
    int calls = 0;
    bool value = false;
    int frame = -1;
};

class RecordingAdsEventLog final : public AdsEventLog {
public:
    std::vector<std::string> calls;  // "name placement" or "name count placement level map"
    std::vector<platform::AdInfo> revenue;
    bool available = true;

    bool Has(const std::string& call) const;
    int Count(const std::string& prefix) const;

    bool IsAvailable() const override { return available; }
    void OnCallShowInterstitialAds(std::string_view p) override { Add("show_interstitial_ads", p); }
    void OnShowedInterstitialAds(std::string_view p) override {
        Add("show_interstitial_ads_suscces", p);
    }
    void OnClickInterstitialAds(std::string_view p) override {
        Add("show_interstitial_ads_click", p);
    }
    void OnCallShowRewardedVideoAds(std::string_view p) override { Add("show_rewarded_ads", p); }
    void OnShowedRewardedAds(std::string_view p) override { Add("show_rewarded_ads_sucess", p); }
    void OnClickRewardedAds(std::string_view p) override { Add("show_rewarded_ads_click", p); }
    void OnCallShowAOA(std::string_view p) override { Add("show_aoa_ads", p); }
    void OnShowedAOA(std::string_view p) override { Add("show_aoa_ads_sucess", p); }
    void OnClickAOA(std::string_view p) override { Add("show_aoa_ads_click", p); }
    void OnInterstitialNumReach(int c, std::string_view p, int l, int m) override {
        Add("impdau_inter_passed", c, p, l, m);
    }
    void OnRewardedVideoNumReach(int c, std::string_view p, int l, int m) override {
        Add("impdau_reward_passed", c, p, l, m);
    }
    void OnAOANumReach(int c, std::string_view p, int l, int m) override {
        Add("impdau_aoa_passed", c, p, l, m);
    }
    void OnBannerClick() override { calls.push_back("ClickBanner"); }
    void OnAdsRevenuePaid(const platform::AdInfo& info) override { revenue.push_back(info); }
    void OnAdsRevenueAttribution(const platform::AdInfo& info) override {
        calls.push_back("attribution " + info.adFormat);
    }

private:
    void Add(const char* name, std::string_view placement);
    void Add(const char* name, int count, std::string_view placement, int level, int map);
};

class AdsTestWorld : public ::testing::Test {
protected:
    AdsTestWorld();

    // The behaviour of the stand-in before the manager wakes; change it in a test's first lines.
    engine::Json standIn;
    AdsRemoteSetting policy;  // the scene default
    std::string sdkKey = "test-key";
    std::string remoteValue = "O";

    // Wakes a manager configured like the boot scene's.
    AdManager& Make(const std::function<void(AdManager&)>& configure = {});
    // Wakes the manager and runs until the service has started (0.5 s) and the first loads came (1
    // s).
    AdManager& Started(const std::function<void(AdManager&)>& configure = {});

    platform::AdMediationStandIn& sdk() { return *service; }
    platform::AppLifecycle& lifecycle() { return platform::AppLifecycle::Of(world.engine()); }
    void Frames(int n) { world.Frames(n); }
    void Seconds(float s) { world.Seconds(s); }
    void RealSeconds(float s) { world.RealSeconds(s); }
    // Leaves the game and comes back after `away` seconds of wall clock.
    void Resume(double away);
    float GameTime() const { return static_cast<float>(world.engine().time().time); }
    int Frame() const { return static_cast<int>(world.engine().time().frameCount); }

    engine::MemoryPrefStore prefs;
    RecordingAdsEventLog log;

protected:
    engine::testing::TestWorld world;
    platform::AdMediationStandIn* service = nullptr;
    platform::AttributionStandIn* attribution = nullptr;
    AdManager* ads = nullptr;
};
