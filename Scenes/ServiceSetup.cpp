/*
 * Wires a run's platform services to the managers that sit on top of them. One JSON value links
 * the two halves: the advertising configuration loaded while installing is handed back, and the
 * caller passes it on to the manager step. The class keeps no state of its own; what it installs
 * is held by the platform services and the engine. Teardown clears the service slots but does not
 * touch the manager objects.
 */
#include "Scenes/ServiceSetup.h"

#include "API/Ads/Scripts/AdManager.h"
#include "API/LogEvent/Scripts/LogEventManager.h"
#include "API/Notification/Scripts/AlarmManager.h"
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdStandInSetup.h"
#include "platform/ads/AdsConfig.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsStandInSetup.h"
#include "platform/attribution/Attribution.h"
#include "platform/attribution/AttributionStandInSetup.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/notifications/LocalNotificationsStandInSetup.h"
#include "platform/os/ShareSheet.h"
#include "platform/os/UrlOpener.h"
#include "platform/os/UrlOpenerSystem.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/remoteconfig/RemoteConfigStandInSetup.h"
#include "platform/review/ReviewService.h"
#include "platform/review/ReviewStandInSetup.h"

engine::Json ServiceSetup::InstallStandIns(engine::Engine& engine, const ServiceOptions& options) {
    // Joins a name to the data directory: with "run" as the directory, "analytics.jsonl" becomes a
    // path inside "run". The lambda captures options by reference, so it is only good within this
    // call.
    auto file = [&](const char* name) { return (options.dataDirectory / name).string(); };
    engine::Json ads = platform::LoadAdsConfig(engine::ContentPath("ads.json"), options.adsFile);
    platform::InstallAdStandIn(engine, ads);
    platform::InstallAttributionStandIn(file("attribution.jsonl"));
    platform::InstallAnalyticsStandIn(file("analytics.jsonl"));
    platform::InstallRemoteConfigStandIn(
        engine,
        platform::LoadRemoteConfigStandInSettings(engine::ContentPath("remote_config.json"), options.remoteConfig),
        file("remote_config_active.json"));
    platform::InstallLocalNotificationsStandIn(engine, file("notifications.json"));
    platform::InstallReviewStandIn(engine);
    // Without a window no opener is installed here, so a headless run does not get the system one
    // from this call.
    if (options.windowed) platform::UrlOpener::Install(std::make_unique<platform::SystemUrlOpener>());
    return ads;
}

void ServiceSetup::CreateManagers(engine::Engine& engine, const engine::Json& adsConfig) {
    engine.BeginBatch();
    engine::Object& root = engine.CreateObject("Services");
    auto* ads = engine.CreateObject("AdManager", &root.transform()).AddComponent<AdManager>();
    // The values go in before EndBatch, while the batch is still open.
    ads->LoadSceneValues(adsConfig);
    engine.CreateObject("RemoteConfigManager", &root.transform()).AddComponent<RemoteConfigManager>();
    engine.CreateObject("LogEventManager", &root.transform()).AddComponent<LogEventManager>();
    engine.CreateObject("AlarmManager", &root.transform()).AddComponent<AlarmManager>();
    engine.EndBatch();
}

void ServiceSetup::UninstallStandIns() {
    platform::AdMediation::Install(nullptr);
    platform::Attribution::Install(nullptr);
    platform::Analytics::Install(nullptr);
    platform::RemoteConfig::Install(nullptr);
    platform::LocalNotifications::Install(nullptr);
    platform::ReviewService::Install(nullptr);
    // Cleared whether or not the run was windowed, so the caller need not remember which options
    // it installed with.
    platform::UrlOpener::Install(nullptr);
    platform::ShareSheet::Install(nullptr);
}
