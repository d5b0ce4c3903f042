#include "game/services/ServicesTestWorld.h"

#include <ctime>

#include "engine/prefs/Prefs.h"
#include "platform/analytics/AnalyticsStandInSetup.h"
#include "platform/notifications/LocalNotificationsStandInSetup.h"
#include "platform/os/AppLifecycle.h"
#include "platform/remoteconfig/RemoteConfigStandInSetup.h"

ServicesTestWorld::ServicesTestWorld() {
    remote.latency = 0.5;
    StartRun();
}

ServicesTestWorld::~ServicesTestWorld() {
    world.reset();
}

void ServicesTestWorld::StartRun() {
    world.emplace();
    // The test's own store, kept across Restart like the device keeps its data.
    engine::Prefs::SetStore(&prefs);
    // Set before the notifications are installed and before a manager exists, so that they start
    // on the chosen time.
    if (wallClock) platform::AppLifecycle::Of(world->engine()).SetWallClock(*wallClock);
    analytics = &platform::InstallAnalyticsStandIn("");
    notifications = &platform::InstallLocalNotificationsStandIn(world->engine(),
                                                                files.File("notifications.json"));
    // The old pointer belongs to the previous run; MakeRemoteConfig sets it again.
    service = nullptr;
}

void ServicesTestWorld::Restart() {
    world.reset();
    StartRun();
}

RemoteConfigManager& ServicesTestWorld::MakeRemoteConfig(
    const std::function<void(RemoteConfigManager&)>& configure) {
    // The values as the server holds them when the manager starts.
    engine::Json document = engine::Json::object();
    document["values"] = remoteValues;
    platform::RemoteConfigStandInSettings settings = remote;
    // A test that sets its own source keeps it, and remoteValues then has no effect. Only the copy
    // is changed, so after a Restart the file is written again with the values of that moment.
    if (settings.source.empty()) settings.source = files.Write("remote.json", document.dump());
    service = &platform::InstallRemoteConfigStandIn(world->engine(), settings);

    engine::Engine& e = world->engine();
    // The hooks are set inside the batch, so they are in place when it ends.
    e.BeginBatch();
    auto* m = e.CreateObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    // Reads adsReady at each call, so a test can change it in the middle of a run.
    m->canInitServices = [this] { return adsReady; };
    if (configure) configure(*m);
    e.EndBatch();
    return *m;
}

LogEventManager& ServicesTestWorld::MakeLogEvents(
    const std::function<void(LogEventManager&)>& configure) {
    engine::Engine& e = world->engine();
    e.BeginBatch();
    auto* m = e.CreateObject("LogEventManager").AddComponent<LogEventManager>();
    if (configure) configure(*m);
    e.EndBatch();
    return *m;
}

AlarmManager& ServicesTestWorld::MakeAlarms(const std::function<void(AlarmManager&)>& configure) {
    engine::Engine& e = world->engine();
    e.BeginBatch();
    auto* m = e.CreateObject("AlarmManager").AddComponent<AlarmManager>();
    if (configure) configure(*m);
    e.EndBatch();
    return *m;
}

bool ServicesTestWorld::RunUntilFetched(int frameBudget) {
    return world->FramesUntil(
        [] { return RemoteConfigManager::Ins && RemoteConfigManager::Ins->IsFetchComplete(); },
        frameBudget);
}

std::chrono::system_clock::time_point ServicesTestWorld::LocalTime(int year, int month, int day,
                                                                   int hour, int minute) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}
