/*
 * Forwards advertising reports to the analytics manager. Each report looks the manager up through
 * Manager() and passes its arguments on, turning text views into the std::string that the
 * manager's methods take. Nothing is stored here, so a manager that appears or goes away between
 * two reports is noticed at the next one.
 */
#include "API/Ads/Scripts/LogEventManagerAdsLog.h"

#include <string>

#include "API/LogEvent/Scripts/LogEventManager.h"

namespace {
// Reports are dropped while there is no analytics manager.
LogEventManager* Manager() {
    // Read afresh on each call and not cached, because the manager clears this slot when it is
    // destroyed.
    return LogEventManager::Ins;
}
}  // namespace

// True means that a report made now reaches the manager; the manager may still hold the event
// until the remote configuration's fetch is complete.
bool LogEventManagerAdsLog::IsAvailable() const {
    return Manager() != nullptr;
}

void LogEventManagerAdsLog::OnCallShowInterstitialAds(std::string_view p) {
    // The temporary string is built only when a manager exists and lives until the call returns,
    // so the manager has to copy whatever it keeps for later.
    if (auto* m = Manager()) m->OnCallShowInterstitialAds(std::string(p));
}
void LogEventManagerAdsLog::OnShowedInterstitialAds(std::string_view p) {
    if (auto* m = Manager()) m->OnShowedInterstitialAds(std::string(p));
}
void LogEventManagerAdsLog::OnClickInterstitialAds(std::string_view p) {
    if (auto* m = Manager()) m->OnClickInterstitialAds(std::string(p));
}
void LogEventManagerAdsLog::OnCallShowRewardedVideoAds(std::string_view p) {
    if (auto* m = Manager()) m->OnCallShowRewardedVideoAds(std::string(p));
}
void LogEventManagerAdsLog::OnShowedRewardedAds(std::string_view p) {
    if (auto* m = Manager()) m->OnShowedRewardedAds(std::string(p));
}
void LogEventManagerAdsLog::OnClickRewardedAds(std::string_view p) {
    if (auto* m = Manager()) m->OnClickRewardedAds(std::string(p));
}
void LogEventManagerAdsLog::OnCallShowAOA(std::string_view p) {
    if (auto* m = Manager()) m->OnCallShowAOA(std::string(p));
}
void LogEventManagerAdsLog::OnShowedAOA(std::string_view p) {
    if (auto* m = Manager()) m->OnShowedAOA(std::string(p));
}
void LogEventManagerAdsLog::OnClickAOA(std::string_view p) {
    if (auto* m = Manager()) m->OnClickAOA(std::string(p));
}
void LogEventManagerAdsLog::OnInterstitialNumReach(int count, std::string_view p, int level,
                                                   int map) {
    if (auto* m = Manager()) m->OnInterstitialNumReach(count, std::string(p), level, map);
}
void LogEventManagerAdsLog::OnRewardedVideoNumReach(int count, std::string_view p, int level,
                                                    int map) {
    if (auto* m = Manager()) m->OnRewardedVideoNumReach(count, std::string(p), level, map);
}
void LogEventManagerAdsLog::OnAOANumReach(int count, std::string_view p, int level, int map) {
    if (auto* m = Manager()) m->OnAOANumReach(count, std::string(p), level, map);
}
void LogEventManagerAdsLog::OnBannerClick() {
    if (auto* m = Manager()) m->OnBannerClick();
}
// This report becomes an analytics event and can wait in the manager's queue, while the
// attribution report below skips the queue and goes out during the call.
void LogEventManagerAdsLog::OnAdsRevenuePaid(const platform::AdInfo& info) {
    if (auto* m = Manager()) m->OnAdsRevenuePaid(info);
}
void LogEventManagerAdsLog::OnAdsRevenueAttribution(const platform::AdInfo& info) {
    if (auto* m = Manager()) m->OnAdsRevenueAttribution(info);
}
