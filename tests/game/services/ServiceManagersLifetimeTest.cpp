#include <gtest/gtest.h>

#include "game/services/ServicesTestWorld.h"

namespace {

using ServiceManagersLifetime = ServicesTestWorld;

// The first of each manager stays for the run; a later one takes its own root with it.
TEST_F(ServiceManagersLifetime, FirstInstanceStaysALaterOneRemovesItsRoot) {
    auto& rc = MakeRemoteConfig();
    auto& events = MakeLogEvents();
    auto& alarms = MakeAlarms();

    engine::Engine& e = engine();
    e.BeginBatch();
    engine::Object& laterRoot = e.CreateObject("BootServices");
    engine::Object& child = e.CreateObject("Managers", &laterRoot.transform());
    child.AddComponent<RemoteConfigManager>();
    child.AddComponent<LogEventManager>();
    child.AddComponent<AlarmManager>();
    e.EndBatch();
    Frames(1);

    EXPECT_EQ(RemoteConfigManager::Ins, &rc);
    EXPECT_EQ(LogEventManager::Ins, &events);
    EXPECT_EQ(AlarmManager::Ins, &alarms);
    EXPECT_EQ(e.Find("BootServices"), nullptr);

    // A scene load keeps the first ones.
    e.RegisterScene(0, "Boot", [](engine::Engine&) {});
    e.RegisterScene(1, "MainScene", [](engine::Engine&) {});
    e.LoadScene(1);
    Frames(2);
    EXPECT_EQ(RemoteConfigManager::Ins, &rc);
    EXPECT_EQ(LogEventManager::Ins, &events);
    EXPECT_EQ(AlarmManager::Ins, &alarms);
    EXPECT_NE(e.Find("RemoteConfigManager"), nullptr);
}

}  // namespace
