#pragma once
// The one channel from the game to analytics and, for advertising revenue, to
// attribution. Event names are normalised at once; events are held until the
// remote configuration has completed its fetch, then all go out in that frame
// (in the order they were raised); afterwards they go out at once.
// One lives for the whole run: the first to wake registers in Ins, keeps its
// root across scene loads and switches the engine's log by IsUseDebug; a later
// one removes its own root.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "platform/ads/AdTypes.h"
#include "platform/analytics/Analytics.h"
#include "platform/attribution/Attribution.h"

// An event parameter: a name and a text or a number.
using Parameter = platform::AnalyticsParameter;

class LogEventManager : public engine::Component {
public:
    // The current engine's.
    static engine::InstanceSlot<LogEventManager> Ins;

    // Scene value: every diagnostic line of the game is written only when set.
    bool IsUseDebug = true;
    // Sent as "ad_platform" with each impression's revenue, and to attribution
    // as the mediation network.
    std::string adPlatform = "fivetowers_mediation";

    void LogAnalyticsEvent(std::string_view name);
    void LogAnalyticsEvent(std::string_view name, std::vector<Parameter> list);
    void LogAnalyticsEvent(std::string_view name, Parameter one);

    // Lower case, every run of characters other than ASCII letters and digits one "_".
    static std::string NormalizeEventName(std::string_view name);

    void OnLevelStartLogEvent(std::string_view levelName);
    void OnLevelCompleteLogEvent(std::string_view levelName);
    void OnUseItemLog(std::string_view ItemName, std::string_view levelName);

    // Advertising reports: one "placement" parameter, blanks made "_".
    void OnCallShowInterstitialAds(const std::string& placement);
    void OnShowedInterstitialAds(const std::string& placement);
    void OnClickInterstitialAds(const std::string& placement);
    void OnCallShowRewardedVideoAds(const std::string& placement);
    void OnShowedRewardedAds(const std::string& placement);
    void OnClickRewardedAds(const std::string& placement);
    void OnCallShowAOA(const std::string& placement);
    void OnShowedAOA(const std::string& placement);
    void OnClickAOA(const std::string& placement);

    // Impression counts: "ImpdauPassed", "placement", "level", "map" as decimal text.
    void OnInterstitialNumReach(int count, const std::string& placement, int level, int map);
    void OnRewardedVideoNumReach(int count, const std::string& placement, int level, int map);
    void OnAOANumReach(int count, const std::string& placement, int level, int map);

    void OnBannerClick();
    // "ad_impression" to analytics, with the revenue as a number.
    void OnAdsRevenuePaid(const platform::AdInfo& info);
    // The revenue report to attribution (not held).
    void OnAdsRevenueAttribution(const platform::AdInfo& info);

    // Runs the action once the remote configuration's fetch has completed
    // (at once when it has), in turn with the held events.
    void WaitForServicesInit(std::function<void()> action);

    // Events and actions waiting for the fetch.
    int HeldCount() const { return static_cast<int>(held.size()); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool ServicesReady();
    static void NormalizeInto(std::string& out, std::string_view name);
    static void Deliver(std::string_view name, std::span<const Parameter> list);
    void Send(std::string_view name, std::vector<Parameter> list);
    void Hold(std::function<void()> action);
    void SubscribeToFetch();
    void Release();
    void LogPlacement(std::string_view name, const std::string& placement);
    void LogNumReach(std::string_view name, int count, const std::string& placement, int level,
                     int map);

    std::vector<std::function<void()>> held;
    std::string nameBuffer;  // the normalised name of the event being sent
    platform::AdRevenueReport revenueReport;  // refilled for each impression
    bool subscribed = false;
    bool registered = false;
    bool logWasEnabled = true;
};
