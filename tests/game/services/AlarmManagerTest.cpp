/*
 * Checks how AlarmManager turns a short list of texts and times into a month of reminders, and how
 * the Alarm book records them. Most tests set the wall clock, restart, create a manager and step
 * frames until registration is over. They then compare the notification schedule, the book's count
 * and the ALARM_ preferences, which hold each key's index. The remote config tests add a fetch
 * that can replace the schedule in force. Preferences outlive Restart, which lets a test play a
 * second launch or a new day.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "API/Common/StaticClass.h"
#include "API/Notification/Scripts/Alarm.h"
#include "engine/core/EngineServices.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "platform/notifications/DateTimeText.h"
#include "engine/prefs/Prefs.h"
#include "game/services/ServicesTestWorld.h"

namespace {

using engine::Prefs;
using namespace std::chrono_literals;

// One item before noon and one after it, so a launch at 12:00 finds exactly one of today's
// reminders already past.
ListNotificationSetting TwoItems() {
    ListNotificationSetting s;
    s.settings = {{"Climb on", 9, 0}, {"Racers wait", 20, 0}};
    return s;
}

class AlarmManagerTest : public ServicesTestWorld {
protected:
    // The clock is set before Restart. Tests that move to another time repeat the same order:
    // clock, restart, register.
    AlarmManagerTest() {
        wallClock = LocalTime(2024, 3, 1, 12, 0);
        Restart();
    }
    AlarmManager& Registered(ListNotificationSetting schedule = TwoItems()) {
        auto& m = MakeAlarms([&](AlarmManager& a) { a.NotificationSettings = schedule; });
        // IsRegistering can also be false because registration has not begun, so the frame
        // condition keeps the wait from ending at once. At one reminder per frame, a full month of
        // two items needs about 62 of the 200 frames.
        EXPECT_TRUE(
            testWorld().FramesUntil([&] { return !m.IsRegistering() && Frame() > 1; }, 200));
        return m;
    }
    // Fire times are cut to whole minutes and kept in a set, where equal ones merge. A size equal
    // to the schedule's therefore shows that no two reminders share a minute.
    std::set<long long> FireMinutes() const {
        std::set<long long> out;
        for (const auto& n : notifications->Schedule())
            out.insert(
                std::chrono::duration_cast<std::chrono::minutes>(n.fireTime.time_since_epoch())
                    .count());
        return out;
    }
};

TEST_F(AlarmManagerTest, AMonthOfRemindersFromNoonSkipsThisMorning) {
    Registered();
    const auto& schedule = notifications->Schedule();
    ASSERT_EQ(schedule.size(), 61u) << "31 days of two reminders, less today's 09:00";
    EXPECT_EQ(Alarm::AlarmCount(), 61);
    EXPECT_EQ(FireMinutes().size(), 61u) << "each at its own time";
    // The key holds the day offset, hour and minute. Day 0 at 9:00 is already past at noon and
    // leaves no key, while day 30 is the last of the 31 days.
    EXPECT_FALSE(Prefs::HasKey("ALARM_DailyAlarm_0_9_0"));
    EXPECT_TRUE(Prefs::HasKey("ALARM_DailyAlarm_0_20_0"));
    EXPECT_TRUE(Prefs::HasKey("ALARM_DailyAlarm_30_9_0"));

    const auto first =
        std::min_element(schedule.begin(), schedule.end(),
                         [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    EXPECT_EQ(std::chrono::round<std::chrono::seconds>(first->fireTime),
              LocalTime(2024, 3, 1, 20, 0));
    for (const auto& n : schedule) {
        EXPECT_EQ(n.title, "fivetowers");
        EXPECT_EQ(n.channelId, "default");
        EXPECT_TRUE(n.sound && n.vibrate && n.lights);
        // The text tells which item a reminder came from. "Racers wait" is item 1, an odd index,
        // so it gets the alarm clocks.
        const bool evening = n.message.find("Racers wait") != std::string::npos;
        EXPECT_EQ(n.message, evening ? "\u23f0 Racers wait \u23f0" : "\u2b50 Climb on \u2b50");
    }
}

TEST(AlarmManagerMessages, StarsOnEvenItemsAlarmClocksOnOddOnes) {
    EXPECT_EQ(AlarmManager::Message(0, "a"), "\u2b50 a \u2b50");
    EXPECT_EQ(AlarmManager::Message(1, "b"), "\u23f0 b \u23f0");
    EXPECT_EQ(AlarmManager::Message(2, "c"), "\u2b50 c \u2b50");
    EXPECT_EQ(AlarmManager::DailyKey(3, 20, 30), "DailyAlarm_3_20_30");
}

TEST_F(AlarmManagerTest, RegistrationSpreadsOverFramesOnePerFrame) {
    auto& m = MakeAlarms([](AlarmManager& a) { a.NotificationSettings = TwoItems(); });
    // Far fewer frames than the 61 reminders need, so the work must still be going on. The bounds
    // of 8 and 11 leave some room for the frame in which it begins.
    Frames(11);  // Start, then ten registrations
    EXPECT_TRUE(m.IsRegistering());
    EXPECT_LE(notifications->Schedule().size(), 11u);
    EXPECT_GE(notifications->Schedule().size(), 8u);
}

TEST_F(AlarmManagerTest, StartingTwiceADayLeavesOneReminderPerKey) {
    Registered();
    wallClock = LocalTime(2024, 3, 1, 15, 0);
    Restart();
    // At 15:00 the same reminders are still ahead as at noon, so this launch uses the same 61
    // keys. Registering a key again has to replace its reminder; otherwise the schedule would grow
    // to 122.
    Registered();
    EXPECT_EQ(notifications->Schedule().size(), 61u);
    EXPECT_EQ(FireMinutes().size(), 61u);
    std::set<int> ids;
    for (const auto& n : notifications->Schedule()) ids.insert(n.id);
    EXPECT_EQ(ids.size(), 61u);
}

// A stored index from yesterday's run must not cancel a reminder scheduled in this run.
TEST_F(AlarmManagerTest, ANewDayWithMoreRemindersLosesNone) {
    Registered();  // yesterday at noon: today's 09:00 skipped, indices shifted by one
    wallClock = LocalTime(2024, 3, 2, 8, 0);
    Restart();
    // At 08:00 today's 09:00 is still ahead, so nothing is skipped: 31 days times two is 62.
    Registered();
    EXPECT_EQ(notifications->Schedule().size(), 62u);
    EXPECT_EQ(FireMinutes().size(), 62u);
    EXPECT_EQ(Alarm::AlarmCount(), 62);
}

TEST_F(AlarmManagerTest, RemoteScheduleReplacesTheSceneOneAndIsStored) {
    // The line ending after the JSON belongs to the test: it must not make the value malformed.
    remoteValues["test_android_notification_setting"] =
        "{\"settings\":[{\"NotificationString\":\"Remote\",\"Hour\":18,\"Minute\":30}]}\r\n";
    auto& m = MakeAlarms([](AlarmManager& a) { a.NotificationSettings = TwoItems(); });
    MakeRemoteConfig();
    ASSERT_TRUE(RunUntilFetched());
    ASSERT_EQ(m.NotificationSettings.settings.size(), 1u);
    EXPECT_EQ(m.NotificationSettings.settings[0].Hour, 18);
    // The default "O" does not contain "Remote", so a missing key fails here.
    EXPECT_NE(Prefs::GetString(StaticClass::ALARM_SETTING, "O").find("Remote"), std::string::npos);
    ASSERT_TRUE(testWorld().FramesUntil([&] { return !m.IsRegistering(); }, 200));
    // One item at 18:30, still ahead at noon, gives 31 reminders. Anything left from the two scene
    // items would raise the count.
    EXPECT_EQ(notifications->Schedule().size(), 31u) << "the earlier registration was replaced";
    EXPECT_TRUE(Logged("Key test_android_notification_setting: {\"settings\""));
}

TEST_F(AlarmManagerTest, AbsentRemoteScheduleStoresTheSceneOneFirstAndKeepsTheStoredOneAfter) {
    auto& m = MakeAlarms([](AlarmManager& a) { a.NotificationSettings = TwoItems(); });
    MakeRemoteConfig();
    ASSERT_TRUE(RunUntilFetched());
    // If nothing was stored, the default "O" is not valid JSON, and the assertion below stops the
    // test.
    auto stored = ListNotificationSetting::FromJson(
        Prefs::GetString(StaticClass::ALARM_SETTING, "O"), "test");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->settings.size(), 2u) << "a first run stores the scene schedule";
    (void)m;

    Prefs::SetString(StaticClass::ALARM_SETTING,
                     R"({"settings":[{"NotificationString":"Kept","Hour":10,"Minute":0}]})");
    Restart();
    // The new manager again starts with the two scene items. With no remote value, the stored
    // schedule now takes their place, so one item is left.
    auto& next = MakeAlarms([](AlarmManager& a) { a.NotificationSettings = TwoItems(); });
    MakeRemoteConfig();
    ASSERT_TRUE(RunUntilFetched());
    ASSERT_EQ(next.NotificationSettings.settings.size(), 1u);
    EXPECT_EQ(next.NotificationSettings.settings[0].NotificationString, "Kept");
}

TEST_F(AlarmManagerTest, MalformedSchedulesAreLoggedAndTheScheduleInForceStays) {
    remoteValues["test_android_notification_setting"] = "{\"settings\": [";
    auto& m = MakeAlarms([](AlarmManager& a) { a.NotificationSettings = TwoItems(); });
    MakeRemoteConfig();
    ASSERT_TRUE(RunUntilFetched());
    EXPECT_EQ(m.NotificationSettings.settings.size(), 2u);
    // A malformed value stores nothing at all, not even the scene schedule, unlike an absent one.
    EXPECT_FALSE(Prefs::HasKey(StaticClass::ALARM_SETTING));
    EXPECT_TRUE(Logged("malformed JSON"));

    // Items are judged one by one: hour 24 is outside the day and "9" is text, not a number, so
    // only the 7:05 item remains. Broken JSON, in contrast, rejects the whole schedule.
    auto partly = ListNotificationSetting::FromJson(
        R"({"settings":[{"NotificationString":"ok","Hour":7,"Minute":5},{"NotificationString":"late","Hour":24,"Minute":0},
                        {"NotificationString":"text hour","Hour":"9","Minute":0}]})",
        "remote schedule");
    ASSERT_TRUE(partly);
    ASSERT_EQ(partly->settings.size(), 1u);
    EXPECT_EQ(partly->settings[0].Minute, 5);
    EXPECT_TRUE(Logged("left out"));
}

TEST_F(AlarmManagerTest, RemindersFireAtTheirVeryMinuteWhateverTheClocksFraction) {
    // A fire time computed by adding days to the current time would carry this fraction along, and
    // the comparison with the whole minute below would fail.
    wallClock = LocalTime(2024, 3, 1, 12, 0) + std::chrono::nanoseconds(123456789);
    Restart();
    Registered();
    ASSERT_EQ(notifications->Schedule().size(), 61u);
    for (const auto& n : notifications->Schedule()) {
        EXPECT_EQ(n.fireTime, std::chrono::floor<std::chrono::minutes>(n.fireTime))
            << platform::FormatLocalDateTime(n.fireTime);
        // Both items are on the hour, so minutes and seconds must both print as zero.
        EXPECT_NE(platform::FormatLocalDateTime(n.fireTime).find(":00:00"), std::string::npos);
    }
    for (const auto& e : Alarm::entrys())
        EXPECT_EQ(e.date, std::chrono::floor<std::chrono::minutes>(e.date));
}

TEST_F(AlarmManagerTest, BookIndicesBeyondTheirTypeAreLeftOut) {
    // 4294967296 is 2 to the power of 32, so its low 32 bits are all zero. Cut to 32 bits it would
    // pass for the valid index 0.
    Prefs::SetString("Alarm", R"([{"index": 4294967296, "title": "t", "msg": "m",
                                   "date": "2024-03-02T09:00:00Z", "key": "k"}])");
    Alarm::Reload();
    EXPECT_EQ(Alarm::AlarmCount(), 0) << "not narrowed into index 0";
    EXPECT_TRUE(Logged("malformed entry"));
}

TEST_F(AlarmManagerTest, DamagedBookIsLoggedAndStartsEmpty) {
    Prefs::SetString("Alarm", "[{\"index\": 0, \"title\": \"t\"");
    Alarm::Reload();
    EXPECT_EQ(Alarm::AlarmCount(), 0);
    EXPECT_TRUE(Logged("preference Alarm"));
    // Registering after the damage must work as on a first launch and replace the broken text with
    // a complete array.
    Registered();
    EXPECT_EQ(Alarm::AlarmCount(), 61);
    auto book = engine::ParseJson(Prefs::GetString("Alarm", ""), "test");
    ASSERT_TRUE(book && book->is_array());
    EXPECT_EQ(book->size(), 61u);
}

TEST_F(AlarmManagerTest, RegisterAndUnregisterOneKey) {
    Alarm::Reload();
    const auto now = Alarm::Now();
    // A time already past is ignored and uses up no index, so "soon" below still gets 0.
    Alarm::Register("past", "t", "m", now - 1min, true);
    EXPECT_EQ(Alarm::AlarmCount(), 0);
    Alarm::Register("soon", "t", "m", 2.0, true);
    Alarm::Register("later", "t", "m", now + 5h, true);
    ASSERT_EQ(Alarm::AlarmCount(), 2);
    EXPECT_EQ(Prefs::GetInt("ALARM_soon", -1), 0);
    EXPECT_EQ(Prefs::GetInt("ALARM_later", -1), 1);
    Alarm::Unregister("soon");
    EXPECT_FALSE(Prefs::HasKey("ALARM_soon"));
    ASSERT_EQ(notifications->Schedule().size(), 1u);
    // The notification id equals the book index. Removing index 0 does not renumber "later", which
    // keeps 1.
    EXPECT_EQ(notifications->Schedule()[0].id, 1);
    Alarm::Register("again", "t", "m", 1.0, true);
    EXPECT_EQ(Prefs::GetInt("ALARM_again", -1), 0) << "the smallest free index";
    Alarm::AllUnregister();
    EXPECT_EQ(Alarm::AlarmCount(), 0);
    EXPECT_TRUE(notifications->Schedule().empty());
    EXPECT_FALSE(Prefs::HasKey("ALARM_later"));
}

// A store made where a destroyed one lived must not inherit that store's book, nor
// have the old entries written into it.
TEST(AlarmBookTest, NewStoreAtTheSameAddressStartsItsOwnBook) {
    engine::EngineServices services;
    std::optional<engine::MemoryPrefStore> store;
    // The optional builds its store inside itself, so emplacing again after reset puts the new
    // store at the same address.
    store.emplace();
    const engine::PrefStore* first = &*store;
    Prefs::SetStore(&*store);
    Alarm::Register("first", "t", "m", 1.0, true);
    ASSERT_EQ(Alarm::AlarmCount(), 1);
    // Prefs keeps using the store it was given, so it is detached before the store is destroyed.
    // The end of the test keeps the same order.
    Prefs::SetStore(nullptr);

    store.reset();
    store.emplace();
    ASSERT_EQ(&*store, first) << "the point of the test: the same address again";
    Prefs::SetStore(&*store);
    // A book remembered by the store's address alone would still report the old entry here.
    EXPECT_EQ(Alarm::AlarmCount(), 0);
    Alarm::Register("second", "t", "m", 1.0, true);
    // Index 0 shows that "first" no longer occupies a place; with the old book in force, "second"
    // would get 1.
    EXPECT_EQ(Prefs::GetInt("ALARM_second", -1), 0);
    auto book = engine::ParseJson(Prefs::GetString("Alarm", ""), "test");
    ASSERT_TRUE(book && book->is_array());
    // The saved text must hold "second" alone; two entries would mean the old book had been
    // written into the new store.
    EXPECT_EQ(book->size(), 1u);
    Prefs::SetStore(nullptr);
    store.reset();
}

}  // namespace
