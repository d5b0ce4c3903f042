#pragma once
// A headless engine with the service managers on the stand-in services:
// an in-memory store, analytics in memory, the remote configuration fetching
// `remoteValues` (written to a file) with the behaviour in `remote`, the
// notifications on the application's simulated wall clock. Restart() ends the
// run and starts another on the same store and files, like a second launch.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "API/LogEvent/Scripts/LogEventManager.h"
#include "API/Notification/Scripts/AlarmManager.h"
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/testing/TestWorld.h"
#include "support/TempDirectory.h"
#include "platform/analytics/AnalyticsStandIn.h"
#include "platform/notifications/LocalNotificationsStandIn.h"
#include "platform/remoteconfig/RemoteConfigStandIn.h"

class ServicesTestWorld : public ::testing::Test {
protected:
    ServicesTestWorld();
    ~ServicesTestWorld() override;

    // Set before the managers are made (or before Restart).
    platform::RemoteConfigStandInSettings remote;
    engine::Json remoteValues = engine::Json::object();
    // Stands for the advertising side raising CanInitServices.
    bool adsReady = true;
    // Wall clock the run starts at; empty: the real clock.
    std::optional<std::chrono::system_clock::time_point> wallClock;

    RemoteConfigManager& MakeRemoteConfig(
        const std::function<void(RemoteConfigManager&)>& configure = {});
    LogEventManager& MakeLogEvents(const std::function<void(LogEventManager&)>& configure = {});
    AlarmManager& MakeAlarms(const std::function<void(AlarmManager&)>& configure = {});

    // Ends this run (objects, services) and starts a fresh engine on the same store and files.
    void Restart();
    // Runs frames until the fetch has completed (false when it did not within the budget).
    bool RunUntilFetched(int frameBudget = 600);

    engine::Engine& engine() { return world->engine(); }
    engine::testing::TestWorld& testWorld() { return *world; }
    void Frames(int n) { world->Frames(n); }
    void Seconds(float s) { world->Seconds(s); }
    bool Logged(std::string_view fragment) const { return world->Logged(fragment); }
    int Frame() const { return static_cast<int>(world->time().frameCount); }

    // A local date-time (this machine's zone).
    static std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour,
                                                           int minute);

    engine::MemoryPrefStore prefs;
    TempDirectory files;

    std::optional<engine::testing::TestWorld> world;
    platform::AnalyticsStandIn* analytics = nullptr;
    platform::RemoteConfigStandIn* service = nullptr;
    platform::LocalNotificationsStandIn* notifications = nullptr;

private:
    void StartRun();
};
