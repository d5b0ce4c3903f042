#pragma once
// The game's only way to advertisements: interstitial ("full"), rewarded,
// banner and app-open. Holds the advertising policy (stored copy, scene
// default or remote configuration), applies its switches, capping gaps and
// click caps, keeps the show counters and reports around every advertisement.
// One lives for the whole run: the first to wake registers in Ins and keeps its
// root across scene loads; a later one removes its own root.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "API/Ads/Scripts/AdsEventLog.h"
#include "API/Ads/Scripts/AdsIdSetting.h"
#include "API/Ads/Scripts/AdsLogData.h"
#include "API/Ads/Scripts/AdsRemoteSetting.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Json.h"
#include "engine/core/Routine.h"
#include "platform/ads/AdMediation.h"

class AdManager : public engine::Component {
public:
    using WallClock = std::chrono::system_clock;

    // The current engine's.
    static engine::InstanceSlot<AdManager> Ins;

    AdManager();
    ~AdManager() override;

    // Scene values. The platform is always Android here, so the ios records are carried only.
    AdsRemoteSetting androidSetting;
    AdsIdSetting androidIdSetting;
    AdsRemoteSetting iosSetting;
    AdsIdSetting iosIdSetting;
    std::string androidRemoteKey = "test_android";
    std::string mapPrefString;
    std::string levelPrefString;
    int defaultLevel = 0;
    bool isAutoLoadFull = false;

    AdsLogData LogData;
    AdsRemoteSetting curSetting;
    AdsIdSetting curIdSetting;

    bool IsAdsInited = false;
    bool CanInitServices = false;
    std::string countryCode;  // from the mediation service's start-up report
    bool isAdsLeaveApp = false;
    int numInterShowed = 0;
    int numRewardShowed = 0;
    int numAOAShowed = 0;
    int curRetryFull = 0;
    float lastTimeShowFull = 0.0f;
    float lastTimeShowReward = 0.0f;
    std::function<void(bool)> OnFullClosed;
    std::string curInterLocation;
    bool showFirstOpen = false;
    bool showedFirstOpen = false;
    bool isInitAOA = false;
    std::function<void()> OnAOAClosed;
    std::string curAOALocation;
    bool triggerCompleteMethod = false;
    int currentRetryRewardedVideo = 0;
    int maxRetryCount = 3;
    std::function<void(bool)> OnCompleteMethod;
    std::string curRewardedLocation;
    WallClock::time_point lastTimeRefocusShow;

    // Sets the scene values from the advertising configuration (LoadAdsConfig):
    // "policy" is the default policy, "ids" the identifiers, "scene" the rest.
    void LoadSceneValues(const engine::Json& config);
    // Where the reports go; by default to LogEventManager. Not owned.
    void SetEventLog(AdsEventLog* log) { eventLog = log; }
    // Where the remote policy text is read from after a fetch; by default the
    // remote-configuration service's value of the key.
    using RemoteTextSource = std::function<std::string(const std::string& key)>;
    void SetRemoteTextSource(RemoteTextSource source) { remoteText = std::move(source); }

    void ShowFull(std::string placement, std::function<void(bool)> callback);
    void ShowRewardedVideo(std::string placement, std::function<void(bool)> callback);
    void ShowAppOpen(std::string placement, std::function<void()> callback = {});
    void ShowBanner(bool collapsibleBanner);
    void HideBanner(bool collapsibleBanner);
    void HideAllBanner();

    bool IsOffAds() const { return curSetting.IsOffAds; }
    bool CanShowFull() const;
    bool HaveShowFull() const;
    bool IsRewardVideoAvailable() const;
    void ResetShowFullTime();

    bool ShowFirstOpen() const { return showFirstOpen; }
    void ShowFirstOpen(bool value) { showFirstOpen = value; }
    bool ShowedFirstOpen() const { return showedFirstOpen; }
    void ShowedFirstOpen(bool value) { showedFirstOpen = value; }
    bool IsAdsLeaveApp() const { return isAdsLeaveApp; }
    void IsAdsLeaveApp(bool value) { isAdsLeaveApp = value; }
    int TimeBetweenRewardAndInter() const { return curSetting.TimeBetweenRewardAndShowFull; }
    void TimeBetweenRewardAndInter(int seconds) {
        curSetting.TimeBetweenRewardAndShowFull = seconds;
    }
    const std::string& GetKey() const { return androidRemoteKey; }

    // After every remote fetch: the remote policy replaces the one in force.
    void OnRemoteSettingsReady();

    void OnApplicationPause(bool paused) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitAds();
    void OnSdkInitialized(const platform::SdkConfiguration& configuration);
    void SubscribeEvents();
    void RequestRewarded();
    void RequestInterstitial();
    void RequestBanner();
    void RequestAppOpen();
    void StartAttribution();

    void OnInterstitialEvent(const platform::AdEvent& event);
    void OnRewardedEvent(const platform::AdEvent& event);
    void OnAppOpenEvent(const platform::AdEvent& event);
    void OnBannerEvent(const platform::AdEvent& event);
    void OnRevenuePaid(const platform::AdInfo& info);
    void LoadInterstitial();
    void LoadRewarded();
    void LoadAppOpen();

    void CompleteFull(bool value);
    void CompleteRewarded(bool value);
    void CompleteAOA();
    engine::Routine Ie_Answer(std::function<void(bool)> callback, bool value);
    engine::Routine Ie_AnswerClosed(std::function<void()> callback);
    engine::Routine Ie_InitServices();
    engine::Routine Ie_WaitRemoteConfig();

    void ApplyStoredOrDefaultPolicy();
    int ReportMap() const;
    int ReportLevel() const;
    void StoreCount(const char* key, int& count);
    WallClock::time_point WallNow() const;
    AdsEventLog* Events() const;

    platform::AdMediation* sdk = nullptr;
    AdsEventLog* eventLog = nullptr;
    RemoteTextSource remoteText;
    std::unique_ptr<AdsEventLog> defaultEventLog;
    int initSubscription = 0;
    int eventSubscriptions[4] = {};
    bool registered = false;
    bool sdkReported = false;
};
