/*
 * Implements the AdsEventLog interface on top of LogEventManager, so code that holds an
 * AdsEventLog can report without naming the analytics manager.
 */
#pragma once
// The advertising reports, handed to the analytics manager when it exists.
#include "API/Ads/Scripts/AdsEventLog.h"

class LogEventManagerAdsLog final : public AdsEventLog {
public:
    // Follows LogEventManager::Ins. The reports need no check of this first, since without a
    // manager they do nothing.
    bool IsAvailable() const override;
    void OnCallShowInterstitialAds(std::string_view placement) override;
    void OnShowedInterstitialAds(std::string_view placement) override;
    void OnClickInterstitialAds(std::string_view placement) override;
    void OnCallShowRewardedVideoAds(std::string_view placement) override;
    void OnShowedRewardedAds(std::string_view placement) override;
    void OnClickRewardedAds(std::string_view placement) override;
    void OnCallShowAOA(std::string_view placement) override;
    void OnShowedAOA(std::string_view placement) override;
    void OnClickAOA(std::string_view placement) override;
    void OnInterstitialNumReach(int count, std::string_view placement, int level, int map) override;
    void OnRewardedVideoNumReach(int count, std::string_view placement, int level,
                                 int map) override;
    void OnAOANumReach(int count, std::string_view placement, int level, int map) override;
    void OnBannerClick() override;
    // An impression's revenue has two separate reports, this one for analytics and the next for
    // attribution. Neither calls the other, so a caller that wants both makes both calls.
    void OnAdsRevenuePaid(const platform::AdInfo& info) override;
    void OnAdsRevenueAttribution(const platform::AdInfo& info) override;
};
