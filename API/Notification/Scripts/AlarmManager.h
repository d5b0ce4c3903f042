#pragma once
// Schedules the daily reminders for the coming month: for each of the next 31
// days (today included) and each time of day in the schedule, one
// notification, one per frame. The schedule ships with the scene and is
// replaced by the remote one (or the stored one) after the remote fetch.
// One lives for the whole run: the first to wake registers in Ins and keeps its
// root across scene loads; a later one removes its own root.
#include <string>

#include "API/Notification/Scripts/ListNotificationSetting.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Routine.h"

class AlarmManager : public engine::Component {
public:
    // The current engine's.
    static engine::InstanceSlot<AlarmManager> Ins;

    // The schedule in force; the shipped one until replaced.
    ListNotificationSetting NotificationSettings;
    // The title of every reminder: the app's product name.
    std::string productName = "fivetowers";
    // Days ahead that get reminders, today included.
    static constexpr int DaysAhead = 31;

    AlarmManager();

    // "DailyAlarm_" + day offset + "_" + hour + "_" + minute.
    static std::string DailyKey(int dayOffset, int hour, int minute);
    // The message of schedule item `j`: stars around even items, alarm clocks around odd ones.
    static std::string Message(int j, const std::string& text);
    // Whether a registration is still spreading over frames.
    bool IsRegistering() const { return registering; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RegisterAlarm();
    void OnRemoteSettingsReady();
    engine::Routine Ie_RegisterAlarm(ListNotificationSetting schedule);
    engine::Routine Ie_WaitRemoteConfig();

    engine::RoutineHandle registerRoutine;
    bool registering = false;
    bool registered = false;
};
