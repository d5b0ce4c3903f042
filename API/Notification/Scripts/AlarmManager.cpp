/*
 * Fills the notification book from a schedule, first with the one in force at Start and again when
 * the remote configuration reports its fetch complete. At that point a valid remote text wins,
 * then the stored one, then the schedule already held. Each registration is a routine that empties
 * the book and books one notification per frame, so a newer one has to stop a routine still
 * running. Only the instance that registered itself in Awake does any of this.
 */
#include "API/Notification/Scripts/AlarmManager.h"

#include <ctime>

#include "API/Ads/Scripts/AdManager.h"
#include "API/Common/MyAPIExtention.h"
#include "API/Common/ServiceInstance.h"
#include "API/Common/StaticClass.h"
#include "API/Notification/Scripts/Alarm.h"
#include "API/RemoteConfig/Scripts/RemoteConfigManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "engine/prefs/Prefs.h"

engine::InstanceSlot<AlarmManager> AlarmManager::Ins;

namespace {

// Must equal the default that RemoteConfigManager::BuildDefaults gives the "_notification_setting"
// key, since getting it back is how a missing remote schedule is recognised.
constexpr const char* kAbsent = "O";

// The local date of `now` plus `days`, at hour:minute:00 local time.
Alarm::DateTime LocalTimeOfDay(Alarm::DateTime now, int days, int hour, int minute) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // May run past the end of the month; mktime normalises it, so 30 January plus 5 days, day 35,
    // becomes 4 February.
    local.tm_mday += days;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // Lets mktime work out daylight saving for the target date, so 9:00 stays 9:00 across a clock
    // change.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace

AlarmManager::AlarmManager() : NotificationSettings(ListNotificationSetting::Shipped()) {}

// Schedule items with the same hour and minute share a key, and the later one then replaces the
// earlier in the book.
std::string AlarmManager::DailyKey(int dayOffset, int hour, int minute) {
    return "DailyAlarm_" + std::to_string(dayOffset) + "_" + std::to_string(hour) + "_" +
           std::to_string(minute);
}

std::string AlarmManager::Message(int j, const std::string& text) {
    if (j % 2 == 0) return "\u2b50 " + text + " \u2b50";
    return "\u23f0 " + text + " \u23f0";
}

void AlarmManager::Awake() {
    if (!RegisterServiceInstance(this, Ins)) return;
    registered = true;
    Alarm::Reload();
    StartRoutine(Ie_WaitRemoteConfig());
}

void AlarmManager::Start() {
    if (registered) RegisterAlarm();
}

void AlarmManager::OnDisable() {
    registering = false;
}

void AlarmManager::OnDestroy() {
    if (registered && Ins == this) Ins = nullptr;
}

engine::Routine AlarmManager::Ie_WaitRemoteConfig() {
    co_await engine::WaitUntil([] { return RemoteConfigManager::Ins != nullptr; });
    // The subscription can outlive this component, so it holds a Ref and checks it when called.
    engine::Ref<AlarmManager> self(this);
    RemoteConfigManager::Ins->OnFetchComplete.push_back([self] {
        if (AlarmManager* m = self.get()) m->OnRemoteSettingsReady();
    });
}

void AlarmManager::OnRemoteSettingsReady() {
    const std::string key = RemoteConfigManager::RemoteKey() + "_notification_setting";
    const std::string text =
        MyAPIExtention::CheckCorrect(RemoteConfigManager::GetRemoteString(key));
    engine::Log("Key {}: {}", key, engine::PrintableText(text));
    if (text == kAbsent) {
        const std::string stored = engine::Prefs::GetString(StaticClass::ALARM_SETTING, kAbsent);
        if (stored == kAbsent) {
            engine::Prefs::SetString(StaticClass::ALARM_SETTING, NotificationSettings.ToJson());
        } else if (auto schedule =
                       ListNotificationSetting::FromJson(stored, "stored AlarmSetting")) {
            NotificationSettings = std::move(*schedule);
        }
    } else if (auto schedule = ListNotificationSetting::FromJson(text, key)) {
        NotificationSettings = std::move(*schedule);
        // Stored only after it has parsed, so an unusable remote text does not displace the stored
        // schedule.
        engine::Prefs::SetString(StaticClass::ALARM_SETTING, text);
    }
    // A remote text that is not a schedule was logged; the schedule in force stays.
    RegisterAlarm();
}

void AlarmManager::RegisterAlarm() {
    // A new registration replaces one still spreading over frames: both would
    // clear the book and the second would undo the first's work anyway.
    if (registering) StopRoutine(registerRoutine);
    registering = true;
    registerRoutine = StartRoutine(Ie_RegisterAlarm(NotificationSettings));
}

// The schedule is taken by value: the routine runs over many frames, during which
// NotificationSettings may be replaced.
engine::Routine AlarmManager::Ie_RegisterAlarm(ListNotificationSetting schedule) {
    Alarm::AllUnregister();
    std::vector<std::string> messages;
    messages.reserve(schedule.settings.size());
    for (size_t j = 0; j < schedule.settings.size(); ++j)
        messages.push_back(Message(static_cast<int>(j), schedule.settings[j].NotificationString));

    // Read once, so keys and dates count from the same day even if midnight passes meanwhile. At
    // 10:00 a 9:00 item is refused by Register for day 0 and booked from day 1.
    const Alarm::DateTime today = Alarm::Now();
    for (int i = 0; i < DaysAhead; ++i) {
        for (size_t j = 0; j < schedule.settings.size(); ++j) {
            const NotificationSetting& s = schedule.settings[j];
            Alarm::Register(DailyKey(i, s.Hour, s.Minute), productName, messages[j],
                            LocalTimeOfDay(today, i, s.Hour, s.Minute), true);
            co_await engine::NextFrame();
        }
    }
    registering = false;
}
