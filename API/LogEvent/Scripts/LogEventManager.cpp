/*
 * Turns game and advertising reports into analytics events. A public method builds the name and
 * parameters, LogAnalyticsEvent normalises the name, and Send either delivers the event or wraps
 * it in a closure and queues it in held. Release empties that queue, called from the remote
 * configuration's fetch callback or from Update. Revenue for attribution takes its own path past
 * the queue.
 */
#include "API/LogEvent/Scripts/LogEventManager.h"

#include "API/Ads/Scripts/AdManager.h"
#include "API/Common/ServiceInstance.h"
#include "API/Common/StaticClass.h"
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "platform/attribution/Attribution.h"

engine::InstanceSlot<LogEventManager> LogEventManager::Ins;

void LogEventManager::Awake() {
    // A later manager leaves here with registered still false, so its OnDestroy touches neither
    // the slot nor the log switch.
    if (!RegisterServiceInstance(this, Ins)) return;
    registered = true;
    // Saved before the switch is changed, or OnDestroy would restore this manager's own setting.
    logWasEnabled = engine::Logger::IsEnabled();
    engine::Logger::SetEnabled(IsUseDebug);
}

void LogEventManager::OnDestroy() {
    if (!registered) return;
    if (Ins == this) Ins = nullptr;
    // Only a test outlives the manager; it gets its log switch back.
    engine::Logger::SetEnabled(logWasEnabled);
}

// Covers what the callback alone would miss: a remote configuration manager that appears only
// after an event was held, and a fetch that was already complete when the callback was added.
void LogEventManager::Update() {
    if (held.empty()) return;
    if (ServicesReady()) {
        Release();
    } else {
        SubscribeToFetch();
    }
}

// A missing remote configuration manager counts as not ready, so events wait until one exists and
// its fetch is complete.
bool LogEventManager::ServicesReady() {
    return RemoteConfigManager::Ins && RemoteConfigManager::Ins->IsFetchComplete();
}

std::string LogEventManager::NormalizeEventName(std::string_view name) {
    std::string out;
    NormalizeInto(out, name);
    return out;
}

// Fills the caller's string so that nameBuffer can reuse its storage. "Level 3 -- Boss!" becomes
// "level_3_boss_": a run of other characters gives one underscore, and one at the start or end is
// kept. Bytes outside ASCII count as other characters.
void LogEventManager::NormalizeInto(std::string& out, std::string_view name) {
    out.clear();
    out.reserve(name.size());
    bool inRun = false;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || digit) {
            out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            inRun = false;
        } else if (!inRun) {
            out += '_';
            inRun = true;
        }
    }
}

void LogEventManager::LogAnalyticsEvent(std::string_view name) {
    NormalizeInto(nameBuffer, name);
    // Send receives a view into nameBuffer, which the next event overwrites, so anything that has
    // to wait must copy the name.
    Send(nameBuffer, {});
}

void LogEventManager::LogAnalyticsEvent(std::string_view name, std::vector<Parameter> list) {
    NormalizeInto(nameBuffer, name);
    engine::Log("LogEvent {} Parameter[]", nameBuffer);
    Send(nameBuffer, std::move(list));
}

void LogEventManager::LogAnalyticsEvent(std::string_view name, Parameter one) {
    std::vector<Parameter> list;
    list.push_back(std::move(one));
    NormalizeInto(nameBuffer, name);
    Send(nameBuffer, std::move(list));
}

// Held events come through here too; without an analytics service at that moment they are dropped.
void LogEventManager::Deliver(std::string_view name, std::span<const Parameter> list) {
    platform::Analytics* sdk = platform::Analytics::Current();
    if (!sdk) return;
    if (list.empty()) {
        sdk->LogEvent(name);
    } else {
        sdk->LogEvent(name, list);
    }
}

void LogEventManager::Send(std::string_view name, std::vector<Parameter> list) {
    // The queue must be empty as well: an event raised after the fetch completed but before
    // Release has run joins the back and does not overtake the waiting ones.
    if (ServicesReady() && held.empty()) {
        // The usual case once the fetch is over: straight out, nothing copied.
        Deliver(name, list);
        return;
    }
    // The closure owns its name and list, because it runs after this call has returned and
    // nameBuffer may have changed. It captures no this, since Deliver is static.
    Hold([name = std::string(name), list = std::move(list)] { Deliver(name, list); });
}

void LogEventManager::WaitForServicesInit(std::function<void()> action) {
    // An empty function is refused here, since calling it later in Release would throw
    // std::bad_function_call.
    if (!action) return;
    if (ServicesReady() && held.empty()) {
        action();
        return;
    }
    Hold(std::move(action));
}

void LogEventManager::Hold(std::function<void()> action) {
    held.push_back(std::move(action));
    SubscribeToFetch();
}

void LogEventManager::SubscribeToFetch() {
    // One callback serves any number of held events. Without a remote configuration manager the
    // flag stays false, so Update can try again in the next frame.
    if (subscribed || !RemoteConfigManager::Ins) return;
    subscribed = true;
    // The callback list belongs to another object, so the callback may run after this manager is
    // gone; the Ref lets it notice that.
    engine::Ref<LogEventManager> self(this);
    RemoteConfigManager::Ins->OnFetchComplete.push_back([self] {
        if (LogEventManager* m = self.get()) m->Release();
    });
}

void LogEventManager::Release() {
    // Taken out first: an action may raise more events, which then go out at once.
    std::vector<std::function<void()>> batch;
    // The swap also keeps the loop below valid: an action that queues something pushes into held,
    // not into the vector being walked.
    batch.swap(held);
    for (auto& action : batch) action();
}

void LogEventManager::OnLevelStartLogEvent(std::string_view levelName) {
    // The joined text is normalised as a whole, so the level name "Boss 2" is sent as
    // "level_boss_2_start".
    LogAnalyticsEvent("level_" + std::string(levelName) + "_start");
}

void LogEventManager::OnLevelCompleteLogEvent(std::string_view levelName) {
    LogAnalyticsEvent("level_" + std::string(levelName) + "_complete");
}

void LogEventManager::OnUseItemLog(std::string_view ItemName, std::string_view levelName) {
    LogAnalyticsEvent("use_" + std::string(ItemName) + "_level_" + std::string(levelName));
}

void LogEventManager::LogPlacement(std::string_view name, const std::string& placement) {
    // The placement value does not go through the event name's rules: "Main Menu" is sent as
    // "Main_Menu", with its capitals, and two blanks give two underscores.
    LogAnalyticsEvent(name, Parameter("placement", StaticClass::CheckStringLogEvent(placement)));
}

void LogEventManager::OnCallShowInterstitialAds(const std::string& p) {
    LogPlacement("show_interstitial_ads", p);
}
void LogEventManager::OnShowedInterstitialAds(const std::string& p) {
    LogPlacement("show_interstitial_ads_suscces", p);
}
void LogEventManager::OnClickInterstitialAds(const std::string& p) {
    LogPlacement("show_interstitial_ads_click", p);
}
void LogEventManager::OnCallShowRewardedVideoAds(const std::string& p) {
    LogPlacement("show_rewarded_ads", p);
}
void LogEventManager::OnShowedRewardedAds(const std::string& p) {
    LogPlacement("show_rewarded_ads_sucess", p);
}
void LogEventManager::OnClickRewardedAds(const std::string& p) {
    LogPlacement("show_rewarded_ads_click", p);
}
void LogEventManager::OnCallShowAOA(const std::string& p) {
    LogPlacement("show_aoa_ads", p);
}
void LogEventManager::OnShowedAOA(const std::string& p) {
    LogPlacement("show_aoa_ads_sucess", p);
}
void LogEventManager::OnClickAOA(const std::string& p) {
    LogPlacement("show_aoa_ads_click", p);
}

// The three impression counts share this one set of parameters and differ only in the event name.
void LogEventManager::LogNumReach(std::string_view name, int count, const std::string& placement,
                                  int level, int map) {
    LogAnalyticsEvent(
        name, {Parameter("ImpdauPassed", std::to_string(count)),
               Parameter("placement", StaticClass::CheckStringLogEvent(placement)),
               Parameter("level", std::to_string(level)), Parameter("map", std::to_string(map))});
}

void LogEventManager::OnInterstitialNumReach(int count, const std::string& placement, int level,
                                             int map) {
    LogNumReach("impdau_inter_passed", count, placement, level, map);
}
void LogEventManager::OnRewardedVideoNumReach(int count, const std::string& placement, int level,
                                              int map) {
    LogNumReach("impdau_reward_passed", count, placement, level, map);
}
void LogEventManager::OnAOANumReach(int count, const std::string& placement, int level, int map) {
    LogNumReach("impdau_aoa_passed", count, placement, level, map);
}

void LogEventManager::OnBannerClick() {
    LogAnalyticsEvent("ClickBanner");
}

void LogEventManager::OnAdsRevenuePaid(const platform::AdInfo& info) {
    // Taken when the impression is reported, so a held event carries the country known at that
    // time. It is empty when there is no advertisement manager.
    const std::string country = AdManager::Ins ? AdManager::Ins->countryCode : std::string();
    LogAnalyticsEvent(
        "ad_impression",
        {Parameter("ad_platform", adPlatform), Parameter("ad_source", info.networkName),
         Parameter("ad_unit_name", info.adUnitId), Parameter("currency", "USD"),
         Parameter("value", info.revenue), Parameter("placement", info.placement),
         Parameter("country_code", country), Parameter("ad_format", info.adFormat)});
}

void LogEventManager::OnAdsRevenueAttribution(const platform::AdInfo& info) {
    platform::Attribution* attribution = platform::Attribution::Current();
    // Without an attribution service the report is dropped, not kept for later.
    if (!attribution) return;
    // One report, refilled for each impression: its strings keep their room.
    platform::AdRevenueReport& report = revenueReport;
    report.networkName = info.networkName;
    report.mediationNetwork = adPlatform;
    report.revenue = info.revenue;
    report.currency = "USD";
    // The second half of each pair is a reference, so this table copies none of the texts; it is
    // used up before the call returns, while info is still valid.
    const std::pair<std::string_view, const std::string&> extras[] = {
        {"ad_unit", info.adUnitId}, {"ad_type", info.adFormat}, {"placement", info.placement}};
    // The size is the same for each impression, so after the first one the entries already exist
    // and are only assigned. Because the report still holds the previous impression's values, a
    // field added to it has to be set on each call.
    report.extras.resize(std::size(extras));
    for (std::size_t i = 0; i < std::size(extras); ++i) {
        report.extras[i].first = extras[i].first;
        report.extras[i].second = extras[i].second;
    }
    attribution->LogAdRevenue(report);
}
