#include "API/Ads/Scripts/LogEventManagerAdsLog.h"

#include <string>

#if __has_include("API/LogEvent/Scripts/LogEventManager.h")
#include "API/LogEvent/Scripts/LogEventManager.h"
#define FT_HAS_LOG_EVENT_MANAGER 1
#endif

// Until the analytics manager is part of the build, reports go nowhere.
#ifdef FT_HAS_LOG_EVENT_MANAGER
#define FT_LOG_EVENT(call)                                    \
    do {                                                      \
        if (LogEventManager::Ins) LogEventManager::Ins->call; \
    } while (false)
#else
#define FT_LOG_EVENT(call) \
    do {                   \
    } while (false)
#endif

bool LogEventManagerAdsLog::IsAvailable() const {
#ifdef FT_HAS_LOG_EVENT_MANAGER
    return LogEventManager::Ins != nullptr;
#else
    return false;
#endif
}

void LogEventManagerAdsLog::OnCallShowInterstitialAds(std::string_view p) {
    FT_LOG_EVENT(OnCallShowInterstitialAds(std::string(p)));
}
void LogEventManagerAdsLog::OnShowedInterstitialAds(std::string_view p) {
    FT_LOG_EVENT(OnShowedInterstitialAds(std::string(p)));
}
void LogEventManagerAdsLog::OnClickInterstitialAds(std::string_view p) {
    FT_LOG_EVENT(OnClickInterstitialAds(std::string(p)));
}
void LogEventManagerAdsLog::OnCallShowRewardedVideoAds(std::string_view p) {
    FT_LOG_EVENT(OnCallShowRewardedVideoAds(std::string(p)));
}
void LogEventManagerAdsLog::OnShowedRewardedAds(std::string_view p) {
    FT_LOG_EVENT(OnShowedRewardedAds(std::string(p)));
}
void LogEventManagerAdsLog::OnClickRewardedAds(std::string_view p) {
    FT_LOG_EVENT(OnClickRewardedAds(std::string(p)));
}
void LogEventManagerAdsLog::OnCallShowAOA(std::string_view p) {
    FT_LOG_EVENT(OnCallShowAOA(std::string(p)));
}
void LogEventManagerAdsLog::OnShowedAOA(std::string_view p) {
    FT_LOG_EVENT(OnShowedAOA(std::string(p)));
}
void LogEventManagerAdsLog::OnClickAOA(std::string_view p) {
    FT_LOG_EVENT(OnClickAOA(std::string(p)));
}
void LogEventManagerAdsLog::OnInterstitialNumReach(int count, std::string_view p, int level,
                                                   int map) {
    FT_LOG_EVENT(OnInterstitialNumReach(count, std::string(p), level, map));
}
void LogEventManagerAdsLog::OnRewardedVideoNumReach(int count, std::string_view p, int level,
                                                    int map) {
    FT_LOG_EVENT(OnRewardedVideoNumReach(count, std::string(p), level, map));
}
void LogEventManagerAdsLog::OnAOANumReach(int count, std::string_view p, int level, int map) {
    FT_LOG_EVENT(OnAOANumReach(count, std::string(p), level, map));
}
void LogEventManagerAdsLog::OnBannerClick() {
    FT_LOG_EVENT(OnBannerClick());
}
void LogEventManagerAdsLog::OnAdsRevenuePaid(const platform::AdInfo& info) {
    FT_LOG_EVENT(OnAdsRevenuePaid(info));
}
void LogEventManagerAdsLog::OnAdsRevenueAttribution(const platform::AdInfo& info) {
    FT_LOG_EVENT(OnAdsRevenueAttribution(info));
}
