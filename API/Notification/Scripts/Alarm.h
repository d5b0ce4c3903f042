#pragma once
// The book of scheduled reminders and the calls to the device's notification
// service. The book is kept in the preference "Alarm" (a JSON list of
// entries); each scheduled key keeps its entry's index in "ALARM_" + key.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

class Alarm {
public:
    using DateTime = std::chrono::system_clock::time_point;

    struct Entry {
        int index = 0;  // the notification id given to the device
        std::string title;
        std::string msg;
        DateTime date;
        // The key it was registered under, so that a key only ever cancels its
        // own notification (a stale index from an earlier run may now belong
        // to another key's notification).
        std::string key;
    };

    static inline const std::string PREFIX = "ALARM_";

    // The entries, read from the preference "Alarm" on first use.
    static std::vector<Entry>& entrys();

    // Schedules at a date-time; nothing when it is not in the future.
    static void Register(const std::string& key, const std::string& title,
                         const std::string& message, DateTime alarmTime, bool isSoundEnabled);
    // Schedules after a number of hours; nothing when it is not positive.
    static void Register(const std::string& key, const std::string& title,
                         const std::string& message, double intervalHours, bool isSoundEnabled);
    static void Unregister(const std::string& key);
    // Clears all of the app's notifications and empties the book.
    static void AllUnregister();
    static int AlarmCount();

    // Reads the book from the preferences again.
    static void Reload();
    // The device's wall clock (the application's, simulated headless).
    static DateTime Now();

private:
    static void Store();
};
