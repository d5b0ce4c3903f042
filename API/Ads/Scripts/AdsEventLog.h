#pragma once
// What the advertising side reports: the calls it makes on the analytics
// manager. AdManager goes through this so that a test can listen in; in the
// game it forwards to LogEventManager (LogEventManagerAdsLog).
#include <string_view>

#include "platform/ads/AdTypes.h"

class AdsEventLog {
public:
    virtual ~AdsEventLog() = default;

    // Revenue is reported only while the analytics manager exists.
    virtual bool IsAvailable() const = 0;

    virtual void OnCallShowInterstitialAds(std::string_view placement) = 0;
    virtual void OnShowedInterstitialAds(std::string_view placement) = 0;
    virtual void OnClickInterstitialAds(std::string_view placement) = 0;
    virtual void OnCallShowRewardedVideoAds(std::string_view placement) = 0;
    virtual void OnShowedRewardedAds(std::string_view placement) = 0;
    virtual void OnClickRewardedAds(std::string_view placement) = 0;
    virtual void OnCallShowAOA(std::string_view placement) = 0;
    virtual void OnShowedAOA(std::string_view placement) = 0;
    virtual void OnClickAOA(std::string_view placement) = 0;
    virtual void OnInterstitialNumReach(int count, std::string_view placement, int level,
                                        int map) = 0;
    virtual void OnRewardedVideoNumReach(int count, std::string_view placement, int level,
                                         int map) = 0;
    virtual void OnAOANumReach(int count, std::string_view placement, int level, int map) = 0;
    virtual void OnBannerClick() = 0;
    virtual void OnAdsRevenuePaid(const platform::AdInfo& info) = 0;
    virtual void OnAdsRevenueAttribution(const platform::AdInfo& info) = 0;
};
