/*
 * Runs the advertising of one game session, from choosing a policy and identifiers to answering
 * the caller of each advertisement. Awake fixes the policy in force and starts the mediation
 * service, whose start-up report subscribes to the four formats, requests the first advertisements
 * and opens the gate for interstitials. A Show call stores its callback and placement in the slot
 * of its format and hands over to the service; the event handlers then count, report, reload and
 * empty that slot. Remote settings may arrive before or after the service is up, and both paths
 * allow for that. Gaps between advertisements run on game time, while the refocus gap uses wall
 * time because it must outlast a run.
 */
#include "API/Ads/Scripts/AdManager.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

#include "API/Ads/Scripts/LogEventManagerAdsLog.h"
#include "API/Common/MyAPIExtention.h"
#include "API/Common/StaticClass.h"
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "platform/notifications/DateTimeText.h"
#include "platform/ads/AdMediationPump.h"
#include "platform/ads/AdStandInSetup.h"
#include "platform/ads/AdsConfig.h"
#include "platform/attribution/Attribution.h"
#include "platform/os/AppLifecycle.h"

engine::InstanceSlot<AdManager> AdManager::Ins;

AdManager::AdManager() : defaultEventLog(std::make_unique<LogEventManagerAdsLog>()) {}
AdManager::~AdManager() = default;

namespace {

// These names are keys in Prefs and outlive a run. Renaming one loses what players have stored: a
// counter would start again from 0, and the refocus time would fall back to a day ago.
constexpr const char* kLastTimeRefocusShow = "LastTimeRefocusShow";
constexpr const char* kNumInterShowed = "NumInterShowed";
constexpr const char* kNumRewardShowed = "NumRewardShowed";
constexpr const char* kNumAOAShowed = "NumAOAShowed";
// Passed as the default when reading Prefs, so getting it back means that nothing is stored under
// the key. The remote policy text is compared with it too, where it sends the manager back to the
// stored policy.
constexpr const char* kAbsent = "O";

using WallClock = AdManager::WallClock;

// True for an empty text as well as for one made of white space. The loop takes unsigned char
// because std::isspace is undefined for negative values, which a plain char can hold for non-ASCII
// bytes.
bool Blank(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isspace(c)) return false;
    return true;
}

// Converts by number, not by name, so both enums must give each position the same value.
// Reordering either of them would move the banner without a compile error.
platform::BannerPosition ToSdk(BannerPos pos) {
    return static_cast<platform::BannerPosition>(static_cast<int>(pos));
}

std::string RemoteText(const std::string& key) {
    return RemoteConfigManager::GetRemoteString(key);
}

}  // namespace

// Has to run before Awake, which copies the policy and the identifiers into curSetting and
// curIdSetting. A member absent from "scene" keeps its present value, whereas the identifiers are
// replaced as a whole, so without an "ids" object they become empty.
void AdManager::LoadSceneValues(const engine::Json& config) {
    if (!config.is_object()) return;
    if (auto it = config.find("policy"); it != config.end()) {
        // Parsed into a local first, so a policy that fails to parse leaves both scene defaults as
        // they were.
        AdsRemoteSetting policy;
        if (AdsRemoteSetting::FromJson(it->dump(), policy)) androidSetting = iosSetting = policy;
    }
    androidIdSetting = iosIdSetting = AdsIdSetting::FromConfig(config);
    if (auto it = config.find("scene"); it != config.end() && it->is_object()) {
        androidRemoteKey =
            engine::JsonValue<std::string>(*it, "androidRemoteKey", androidRemoteKey);
        mapPrefString = engine::JsonValue<std::string>(*it, "mapPrefString", mapPrefString);
        levelPrefString = engine::JsonValue<std::string>(*it, "levelPrefString", levelPrefString);
        defaultLevel = engine::JsonValue<int>(*it, "defaultLevel", defaultLevel);
        isAutoLoadFull = engine::JsonValue<bool>(*it, "isAutoLoadFull", isAutoLoadFull);
    }
}

// ------------------------------------------------------------------ start-up

void AdManager::Awake() {
    engine::Object* root = &transform().root()->gameObject();
    // A second manager leaves before registered is set. That flag later keeps its OnDestroy and
    // OnApplicationPause from touching the state of the one in Ins.
    if (Ins && Ins != this) {
        engine::Object::Destroy(root);
        return;
    }
    Ins = this;
    registered = true;
    engine::Object::DontDestroyOnLoad(root);

    sdk = platform::AdMediation::Current();
    if (!sdk) {
        sdk = &platform::InstallAdStandIn(engine(),
                                          platform::LoadAdsConfig(engine::ContentPath("ads.json")));
    }
    engine().GetSubsystem<platform::AdMediationPump>();
    // A source given through SetRemoteTextSource before this point is kept.
    if (!remoteText) remoteText = RemoteText;

    // The stored policy, or the scene's default written down as the stored one.
    const std::string stored = engine::Prefs::GetString(StaticClass::ADS_SETTING, kAbsent);
    // The scene default goes in before the stored text is parsed, so that there is a usable policy
    // to fall back on if parsing fails.
    curSetting = StaticClass::IsAndroid() ? androidSetting : iosSetting;
    // Once the default is written down, later runs read this copy. A changed scene default
    // therefore has no effect on such an installation while the copy parses; a new remote policy
    // does replace it.
    if (stored == kAbsent) {
        engine::Prefs::SetString(StaticClass::ADS_SETTING, curSetting.ToJson());
    } else if (!AdsRemoteSetting::FromJson(stored, curSetting)) {
        engine::LogError("AdsSetting: the stored policy does not parse, using the scene default");
    }
    curIdSetting = StaticClass::IsAndroid() ? androidIdSetting : iosIdSetting;

    InitAds();
    StartRoutine(Ie_WaitRemoteConfig());
}

void AdManager::InitAds() {
    engine::Log("InitAds {} {} {} {}", curIdSetting.AOA_ID, curIdSetting.BANNER_ID,
                curIdSetting.FULL_ID, curIdSetting.REWARD_ID);
    const std::string refocus = engine::Prefs::GetString(kLastTimeRefocusShow, kAbsent);
    // A day ago is the starting value for a first run or an unreadable date, so a refocus gap of
    // up to 24 hours does not hold back the first advertisement on return.
    lastTimeRefocusShow = WallNow() - std::chrono::hours(24);
    if (refocus != kAbsent) {
        if (auto parsed = platform::ParsePreciseDateTime(refocus)) {
            lastTimeRefocusShow = *parsed;
        } else {
            engine::LogError("LastTimeRefocusShow: \"{}\" is not a date, taking a day ago",
                             engine::PrintableText(refocus));
        }
    }
    // So that the first interstitial is not held back.
    const float now = engine::Time::time();
    // Both times are set back by exactly one gap. With now at 2 and a gap of 30 the last show
    // counts as -28, and 2 - (-28) = 30 already passes CanShowFull. If a remote policy later
    // raises the gap to 45, the first interstitial has to wait until 17.
    lastTimeShowFull = now - static_cast<float>(curSetting.TimeBetweenShowFull);
    lastTimeShowReward = now - static_cast<float>(curSetting.TimeBetweenRewardAndShowFull);
    engine::Log("AdsInited");

    // Without a key the start-up report is not subscribed to, so IsAdsInited stays false and
    // ShowFull answers false at once.
    if (curIdSetting.MEDIATION_SDK_KEY.empty()) {
        engine::LogWarning("No mediation SDK key set: advertisements stay off for this run");
        return;
    }
    // Subscribed before Initialize, so the report is heard however early it comes.
    initSubscription = sdk->SubscribeInitialized(
        [this](const platform::SdkConfiguration& c) { OnSdkInitialized(c); });
    sdk->SetSdkKey(curIdSetting.MEDIATION_SDK_KEY);
    sdk->Initialize();
}

void AdManager::OnSdkInitialized(const platform::SdkConfiguration& configuration) {
    // A repeated report must not get past here: subscribing a second time would handle each event
    // twice, doubling counters and reports, and would overwrite the ids OnDestroy needs for
    // unsubscribing.
    if (sdkReported) return;
    sdkReported = true;
    countryCode = configuration.countryCode;
    // Every format is listened to from here on, whatever the caps say: a later
    // request must still hear how its advertisement ends.
    SubscribeEvents();
    RequestRewarded();
    if (isAutoLoadFull) RequestInterstitial();
    RequestBanner();
    if (curSetting.IsUseAppOpenAd) RequestAppOpen();
    // From here on ShowFull may show, and OnRemoteSettingsReady may request the app-open
    // advertisement itself. Until now that request belonged to this method, so the two do not both
    // start it.
    IsAdsInited = true;
    StartRoutine(Ie_InitServices());
    StartAttribution();
}

void AdManager::SubscribeEvents() {
    using platform::AdFormat;
    eventSubscriptions[0] = sdk->Subscribe(
        AdFormat::Interstitial, [this](const platform::AdEvent& e) { OnInterstitialEvent(e); });
    eventSubscriptions[1] = sdk->Subscribe(
        AdFormat::Rewarded, [this](const platform::AdEvent& e) { OnRewardedEvent(e); });
    eventSubscriptions[2] =
        sdk->Subscribe(AdFormat::Banner, [this](const platform::AdEvent& e) { OnBannerEvent(e); });
    eventSubscriptions[3] = sdk->Subscribe(
        AdFormat::AppOpen, [this](const platform::AdEvent& e) { OnAppOpenEvent(e); });
}

// The click cap and the readiness test belong to this start-up request. Reloads after a close or a
// failure go straight to LoadRewarded.
void AdManager::RequestRewarded() {
    if (LogData.RewardClickNum < curSetting.MaxClickVideo && !IsRewardVideoAvailable())
        LoadRewarded();
}

void AdManager::RequestInterstitial() {
    if (LogData.InterstitialClickNum < curSetting.MaxClickFull && !HaveShowFull())
        LoadInterstitial();
}

void AdManager::RequestBanner() {
    // At the cap the banner is not even created. With a cap of 3, a count of 2 still creates it
    // and a count of 3 does not.
    if (LogData.BannerClickNum >= curSetting.MaxClickBanner) {
        engine::Log("RequestCan'tRequest");
        return;
    }
    const std::string& id = curIdSetting.BANNER_ID;
    sdk->SetBannerWidth(id, sdk->IsTablet() ? 800.0f : 350.0f);
    sdk->CreateBanner(id, ToSdk(curSetting.BannerPos));
    // NoColor is drawn as white with alpha 0, that is fully transparent; any other choice gives
    // opaque black.
    if (curSetting.BannerColor == BannerColor::NoColor) {
        sdk->SetBannerBackgroundColor(id, {1.0f, 1.0f, 1.0f, 0.0f});
    } else {
        sdk->SetBannerBackgroundColor(id, {0.0f, 0.0f, 0.0f, 1.0f});
    }
}

void AdManager::RequestAppOpen() {
    // Remembers that loading has begun, so a later remote policy with app-open switched on does
    // not start it a second time.
    isInitAOA = true;
    LoadAppOpen();
}

void AdManager::LoadInterstitial() {
    if (sdk) sdk->Load(platform::AdFormat::Interstitial, curIdSetting.FULL_ID);
}
void AdManager::LoadRewarded() {
    if (sdk) sdk->Load(platform::AdFormat::Rewarded, curIdSetting.REWARD_ID);
}
void AdManager::LoadAppOpen() {
    if (sdk) sdk->Load(platform::AdFormat::AppOpen, curIdSetting.AOA_ID);
}

void AdManager::StartAttribution() {
    const std::string& key = curIdSetting.ATTRIBUTION_APP_ID;
    const std::string& appId = curIdSetting.APP_ID;
    if (Blank(key) || Blank(appId)) {
        engine::LogError("Attribution is missing its app key or app id (key {}, app id \"{}\")",
                         Blank(key) ? "empty" : "set", appId);
    } else {
        // The app key is a credential: only its presence goes to the log.
        engine::Log("Attribution key set, app id {}", appId);
    }
    platform::Attribution* attribution = platform::Attribution::Current();
    if (!attribution) return;
    attribution->Initialize(key, appId);
    // Set between Initialize and Start, so that the service already starts with this choice in
    // force.
    attribution->EnableTcfDataCollection(true);
    attribution->Start();
    attribution->StartAdRevenue();
}

// Opens CanInitServices one second after the service is up. The first loaded app-open
// advertisement may open it sooner, in OnAppOpenEvent.
engine::Routine AdManager::Ie_InitServices() {
    co_await engine::WaitRealtime(1.0f);
    CanInitServices = true;
}

engine::Routine AdManager::Ie_WaitRemoteConfig() {
    // The remote-configuration manager may wake later than this one, so its instance is waited for
    // before the handler is added.
    co_await engine::WaitUntil([] { return RemoteConfigManager::Ins != nullptr; });
    // The handler stays in the other manager's list and is not removed in OnDestroy. It therefore
    // holds a Ref and checks it on every fetch instead of capturing this, which could dangle.
    engine::Ref<AdManager> self(this);
    RemoteConfigManager::Ins->OnFetchComplete.push_back([self] {
        if (AdManager* m = self.get()) m->OnRemoteSettingsReady();
    });
}

void AdManager::Start() {
    numInterShowed = engine::Prefs::GetInt(kNumInterShowed, 0);
    numRewardShowed = engine::Prefs::GetInt(kNumRewardShowed, 0);
    numAOAShowed = engine::Prefs::GetInt(kNumAOAShowed, 0);
}

// Unsubscribes only while the service used here is still the current one, since the kept pointer
// may otherwise refer to one that has been replaced. An id of 0 means that the subscription was
// never made.
void AdManager::OnDestroy() {
    if (!registered) return;
    if (sdk && platform::AdMediation::Current() == sdk) {
        if (initSubscription) sdk->Unsubscribe(initSubscription);
        for (int id : eventSubscriptions)
            if (id) sdk->Unsubscribe(id);
    }
    // Cleared only by its own holder, so that another registered manager is not wiped out.
    if (Ins == this) Ins = nullptr;
}

// ------------------------------------------------------------ remote policy

void AdManager::ApplyStoredOrDefaultPolicy() {
    // Reached when the remote side has no policy to offer. A stored text that fails to parse
    // changes nothing here, unlike in Awake, because a policy is already in force.
    const std::string stored = engine::Prefs::GetString(StaticClass::ADS_SETTING, kAbsent);
    if (stored == kAbsent) {
        curSetting = androidSetting;
        engine::Prefs::SetString(StaticClass::ADS_SETTING, curSetting.ToJson());
    } else if (!AdsRemoteSetting::FromJson(stored, curSetting)) {
        engine::LogError("AdsSetting: the stored policy does not parse, keeping the one in force");
    }
}

// Three outcomes: the absent mark falls back to the stored policy, a text that parses takes effect
// and is stored for the next run, and anything else is logged and dropped. The new caps and gaps
// apply from the next check onwards, even in the middle of a run.
void AdManager::OnRemoteSettingsReady() {
    const std::string value =
        MyAPIExtention::CheckCorrect(remoteText ? remoteText(androidRemoteKey) : std::string());
    engine::Log("Key {}: {}", androidRemoteKey, engine::PrintableText(value));
    if (value == kAbsent) {
        ApplyStoredOrDefaultPolicy();
    } else if (AdsRemoteSetting::FromJson(value, curSetting)) {
        engine::Prefs::SetString(StaticClass::ADS_SETTING, value);
    } else {
        // Only a good text is kept: the last good stored one stays in force.
        engine::LogError(
            "AdsSetting: the remote policy of {} does not parse, keeping the one in force",
            androidRemoteKey);
    }
    // With app-open off no first advertisement will come, so both flags are set as if it had been
    // shown and closed. Whoever waits for them would otherwise wait in vain.
    if (!curSetting.IsUseAppOpenAd) {
        showFirstOpen = true;
        showedFirstOpen = true;
    } else if (!isInitAOA && IsAdsInited) {
        // Before the service is up, its start-up requests the app-open advertisement itself.
        RequestAppOpen();
    }
}

// ------------------------------------------------------------- interstitial

bool AdManager::CanShowFull() const {
    // Both gaps must have passed, each measured from the moment a show began, not from its close.
    // With gaps of 30 and 15, an interstitial at 100 and a rewarded video at 120, the answer at
    // 130 is still false (30 >= 30, but 10 < 15); it turns true at 135.
    const float now = engine::Time::time();
    return IsAdsInited &&
           now - lastTimeShowFull >= static_cast<float>(curSetting.TimeBetweenShowFull) &&
           now - lastTimeShowReward >= static_cast<float>(curSetting.TimeBetweenRewardAndShowFull);
}

bool AdManager::HaveShowFull() const {
    return sdk && sdk->IsReady(platform::AdFormat::Interstitial, curIdSetting.FULL_ID);
}

// Restarts the gap without showing anything, so the next interstitial has to wait the full
// TimeBetweenShowFull again.
void AdManager::ResetShowFullTime() {
    lastTimeShowFull = engine::Time::time();
}

// The callback hears false at once, inside this call, when nothing is shown. It hears true a frame
// after the interstitial closes or fails to display.
void AdManager::ShowFull(std::string placement, std::function<void(bool)> callback) {
    // Answers of "nothing shown" come at once and leave the pending slot alone,
    // so an advertisement already on screen still answers its own caller.
    if (IsOffAds() || !IsAdsInited) {
        if (callback) callback(false);
        return;
    }
    // Reported before the gap and readiness tests, so it counts requests, including those turned
    // down below.
    Events()->OnCallShowInterstitialAds(placement);
    if (CanShowFull() && HaveShowFull()) {
        // The slot, the placement and the time are filled in before Show, because the events that
        // follow read them and may arrive as soon as Show is called.
        OnFullClosed = std::move(callback);
        curInterLocation = std::move(placement);
        // Tells OnApplicationPause that the coming return to the game is from an advertisement, so
        // that it does not open another one on top.
        isAdsLeaveApp = true;
        lastTimeShowFull = engine::Time::time();
        sdk->Show(platform::AdFormat::Interstitial, curIdSetting.FULL_ID);
        return;
    }
    if (callback) callback(false);
}

void AdManager::OnInterstitialEvent(const platform::AdEvent& e) {
    using T = platform::AdEventType;
    switch (e.type) {
        case T::Displayed:
            ++LogData.InterstitialShowNum;
            Events()->OnShowedInterstitialAds(curInterLocation);
            break;
        case T::Loaded:
            curRetryFull = 0;
            break;
        case T::Clicked:
            isAdsLeaveApp = true;
            Events()->OnClickInterstitialAds(curInterLocation);
            ++LogData.InterstitialClickNum;
            break;
        case T::LoadFailed: {
            // Counted before the delay is worked out, so the first failure waits 2^1 = 2 seconds.
            // The count itself keeps growing and only the exponent stops at 6; a Loaded event sets
            // it back to 0, and the next series of failures starts at 2 seconds again.
            ++curRetryFull;
            // 2, 4, 8, 16, 32, 64, 64, ... seconds of game clock.
            const float delay = std::pow(2.0f, static_cast<float>(std::min(6, curRetryFull)));
            Invoke("LoadInterstitial", delay, [this] { LoadInterstitial(); });
            break;
        }
        case T::DisplayFailed:
            engine::LogError("{}", e.error.message);
            if (isAutoLoadFull) LoadInterstitial();
            // A failed display answers true just like a close, so a game flow waiting for the
            // interstitial goes on. It is not added to numInterShowed.
            CompleteFull(true);
            break;
        case T::Hidden:
            if (isAutoLoadFull) LoadInterstitial();
            CompleteFull(true);
            // The count is raised first, so the report includes the interstitial just closed. The
            // caller's answer only runs on the next frame and finds the new count already stored.
            StoreCount(kNumInterShowed, numInterShowed);
            Events()->OnInterstitialNumReach(numInterShowed, curInterLocation, ReportLevel(),
                                             ReportMap());
            break;
        case T::RevenuePaid:
            OnRevenuePaid(e.info);
            break;
        case T::RewardReceived:
            break;
    }
}

// ----------------------------------------------------------------- rewarded

bool AdManager::IsRewardVideoAvailable() const {
    return sdk && sdk->IsReady(platform::AdFormat::Rewarded, curIdSetting.REWARD_ID);
}

void AdManager::ShowRewardedVideo(std::string placement, std::function<void(bool)> callback) {
    // With advertisements switched off the player gets the reward without watching: the answer is
    // true, whereas ShowFull answers false in the same case.
    if (IsOffAds()) {
        if (callback) callback(true);
        return;
    }
    // Stays true for as long as no reward has come. RewardReceived clears it, and Hidden answers
    // false only if it is still set: a video watched to the end answers true once, one closed
    // early answers false.
    triggerCompleteMethod = true;
    Events()->OnCallShowRewardedVideoAds(placement);
    if (IsRewardVideoAvailable()) {
        OnCompleteMethod = std::move(callback);
        curRewardedLocation = std::move(placement);
        lastTimeShowReward = engine::Time::time();
        isAdsLeaveApp = true;
        sdk->Show(platform::AdFormat::Rewarded, curIdSetting.REWARD_ID);
        return;
    }
    // Nothing is ready, so a load is started for the next attempt and the caller is refused now
    // rather than kept waiting.
    LoadRewarded();
    if (callback) callback(false);
}

void AdManager::OnRewardedEvent(const platform::AdEvent& e) {
    using T = platform::AdEventType;
    switch (e.type) {
        case T::RewardReceived:
            // Cleared before anything else, so that the Hidden event that follows does not report
            // a missing reward as well.
            triggerCompleteMethod = false;
            LoadRewarded();
            CompleteRewarded(true);
            StoreCount(kNumRewardShowed, numRewardShowed);
            Events()->OnRewardedVideoNumReach(numRewardShowed, curRewardedLocation, ReportLevel(),
                                              ReportMap());
            break;
        case T::Hidden:
            LoadRewarded();
            if (triggerCompleteMethod) {
                triggerCompleteMethod = false;
                CompleteRewarded(false);
            }
            break;
        case T::Displayed:
            ++LogData.RewardShowNum;
            Events()->OnShowedRewardedAds(curRewardedLocation);
            break;
        case T::Clicked:
            isAdsLeaveApp = true;
            ++LogData.RewardClickNum;
            Events()->OnClickRewardedAds(curRewardedLocation);
            break;
        case T::LoadFailed:
            engine::LogError("Rewarded ad failed to load with error code: {}",
                             platform::AdErrorCodeName(e.error.code));
            // Retries follow at once, without a delay. With maxRetryCount at 3 the first failure
            // and three failed retries make four loads, then it stops. The next ShowRewardedVideo
            // loads again, but gets a single try, as only a Loaded event resets the counter.
            if (currentRetryRewardedVideo < maxRetryCount) {
                ++currentRetryRewardedVideo;
                LoadRewarded();
            }
            break;
        case T::Loaded:
            currentRetryRewardedVideo = 0;
            break;
        case T::DisplayFailed:
            engine::LogError("Rewarded ad failed to display with error code: {}",
                             platform::AdErrorCodeName(e.error.code));
            LoadRewarded();
            // The caller is waiting for this advertisement: it is told no reward came.
            triggerCompleteMethod = false;
            CompleteRewarded(false);
            break;
        case T::RevenuePaid:
            OnRevenuePaid(e.info);
            break;
    }
}

// ----------------------------------------------------------------- app-open

void AdManager::ShowAppOpen(std::string placement, std::function<void()> callback) {
    // The callback carries no result and means only that the caller may go on. It runs at once
    // when nothing is shown, otherwise a frame after the close or the failed display. No gap is
    // tested here; the one for refocusing is kept in OnApplicationPause.
    if (IsOffAds()) {
        if (callback) callback();
        return;
    }
    Events()->OnCallShowAOA(placement);
    if (sdk && sdk->IsReady(platform::AdFormat::AppOpen, curIdSetting.AOA_ID)) {
        OnAOAClosed = std::move(callback);
        curAOALocation = std::move(placement);
        sdk->Show(platform::AdFormat::AppOpen, curIdSetting.AOA_ID);
        isAdsLeaveApp = true;
        return;
    }
    if (callback) callback();
}

void AdManager::OnAppOpenEvent(const platform::AdEvent& e) {
    using T = platform::AdEventType;
    switch (e.type) {
        case T::Loaded:
            // Only the first load of a run is shown by itself, as part of start-up. showFirstOpen
            // then stops the reload after each close from opening another one, and showedFirstOpen
            // follows once that first one is over or could not be shown.
            if (!showFirstOpen) {
                ShowAppOpen("loading_home", [this] { showedFirstOpen = true; });
                showFirstOpen = true;
                CanInitServices = true;
            }
            break;
        case T::Displayed:
            engine::Log("ShowAOA");
            ++LogData.AOAShowNum;
            Events()->OnShowedAOA(curAOALocation);
            break;
        case T::Clicked:
            ++LogData.AOAClickNum;
            Events()->OnClickAOA(curAOALocation);
            break;
        case T::Hidden:
            LoadAppOpen();
            CompleteAOA();
            StoreCount(kNumAOAShowed, numAOAShowed);
            Events()->OnAOANumReach(numAOAShowed, curAOALocation, ReportLevel(), ReportMap());
            break;
        case T::LoadFailed:
            engine::LogError("LoadAOAFailed {}", e.error.text);
            LoadAppOpen();
            break;
        case T::DisplayFailed:
            engine::LogError("ShowAOAFailed");
            LoadAppOpen();
            CompleteAOA();  // the loading screen waits for this close
            break;
        case T::RevenuePaid:
            OnRevenuePaid(e.info);
            break;
        case T::RewardReceived:
            break;
    }
}

void AdManager::OnApplicationPause(bool paused) {
    // Only the registered manager reacts, and only if the policy wants advertisements on return.
    if (!registered || !curSetting.IsRefocusShowAds) return;
    const WallClock::time_point now = WallNow();
    // Going to the background is ignored; a return counts once the gap has passed. With a gap of
    // 30 seconds and the last stamp at 12:00:00, a return at 12:00:20 does nothing and one at
    // 12:00:30 goes on.
    if (paused ||
        now - lastTimeRefocusShow < std::chrono::seconds(curSetting.TimeBetweenRefocusShow))
        return;
    if (isAdsLeaveApp) {
        isAdsLeaveApp = false;  // the game sent the user away itself
        return;
    }
    if (curSetting.IsUseAppOpenAd) ShowAppOpen("app_unpause");
    // Stamped whether or not an advertisement was ready. The written copy lets the gap hold across
    // a restart, so its format has to remain one that ParsePreciseDateTime in InitAds can read.
    lastTimeRefocusShow = now;
    engine::Prefs::SetString(kLastTimeRefocusShow, platform::FormatPreciseLocalDateTime(now));
}

// ------------------------------------------------------------------- banner

void AdManager::ShowBanner(bool) {
    // Two separate refusals: the policy's switch, and the click cap that also guards
    // RequestBanner. The argument is ignored, as it is in HideBanner.
    if (!curSetting.IsShowBanner) {
        engine::Log("Can't Show Banner");
        return;
    }
    if (LogData.BannerClickNum >= curSetting.MaxClickBanner) {
        engine::Log("Can't Request Banner");
        return;
    }
    engine::Log("ShowBanner");
    if (sdk) sdk->ShowBanner(curIdSetting.BANNER_ID);
}

void AdManager::HideBanner(bool) {
    if (sdk) sdk->HideBanner(curIdSetting.BANNER_ID);
}

void AdManager::HideAllBanner() {
    if (sdk) sdk->HideBanner(curIdSetting.BANNER_ID);
}

void AdManager::OnBannerEvent(const platform::AdEvent& e) {
    using T = platform::AdEventType;
    switch (e.type) {
        case T::Clicked:
            Events()->OnBannerClick();
            isAdsLeaveApp = true;
            ++LogData.BannerClickNum;
            // The click that reaches the cap also takes the banner away. With a cap of 3 the third
            // click makes the count 3 and hides it, and ShowBanner refuses from then on.
            if (LogData.BannerClickNum >= curSetting.MaxClickBanner) HideBanner(false);
            break;
        case T::LoadFailed:
            engine::LogError("FailLoadBanner {}", e.error.text);
            break;
        case T::RevenuePaid:
            OnRevenuePaid(e.info);
            break;
        default:
            break;
    }
}

// ------------------------------------------------------------------ helpers

void AdManager::OnRevenuePaid(const platform::AdInfo& info) {
    // Shared by the handlers of all four formats. Each payment goes out twice, once as an
    // analytics event and once for attribution, or not at all while the log is unavailable.
    AdsEventLog* log = Events();
    if (!log->IsAvailable()) return;
    log->OnAdsRevenuePaid(info);
    log->OnAdsRevenueAttribution(info);
}

// Emptying the slot before the answer is scheduled means that a second closing event finds nothing
// and the caller hears only once. It also leaves the slot free for a callback that shows the next
// interstitial.
void AdManager::CompleteFull(bool value) {
    if (auto callback = std::exchange(OnFullClosed, nullptr))
        StartRoutine(Ie_Answer(std::move(callback), value));
}

void AdManager::CompleteRewarded(bool value) {
    if (auto callback = std::exchange(OnCompleteMethod, nullptr))
        StartRoutine(Ie_Answer(std::move(callback), value));
}

void AdManager::CompleteAOA() {
    if (auto callback = std::exchange(OnAOAClosed, nullptr))
        StartRoutine(Ie_AnswerClosed(std::move(callback)));
}

// Closes and rewards reach the game on the next frame, never from inside the service's event.
engine::Routine AdManager::Ie_Answer(std::function<void(bool)> callback, bool value) {
    // The callback and the value are taken as copies, because the routine goes on after
    // CompleteFull or CompleteRewarded has returned; references to their locals would dangle by
    // then.
    co_await engine::NextFrame();
    callback(value);
}

engine::Routine AdManager::Ie_AnswerClosed(std::function<void()> callback) {
    co_await engine::NextFrame();
    callback();
}

// The stored map number counts from 0 and the reports count from 1, so a missing entry is reported
// as map 1.
int AdManager::ReportMap() const {
    return engine::Prefs::GetInt(mapPrefString, 0) + 1;
}

// The key is built from the reported map number, not the stored one: a stored map of 1 reads
// "mapid_2" followed by levelPrefString. A map without an entry gives defaultLevel.
int AdManager::ReportLevel() const {
    return engine::Prefs::GetInt("mapid_" + std::to_string(ReportMap()) + levelPrefString,
                                 defaultLevel);
}

// Takes the counter by reference, so the member and its copy in Prefs move together. Start reads
// the copies back on the next run.
void AdManager::StoreCount(const char* key, int& count) {
    ++count;
    engine::Prefs::SetInt(key, count);
}

AdManager::WallClock::time_point AdManager::WallNow() const {
    return platform::AppLifecycle::Of(engine()).Now();
}

// A log set from outside wins and has to outlive its use here, as it is not owned. The default is
// made in the constructor, so there is always one to return.
AdsEventLog* AdManager::Events() const {
    return eventLog ? eventLog : defaultEventLog.get();
}
