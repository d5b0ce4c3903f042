#pragma once
// The stand-in's schedule of pending notifications as a file in the data
// directory (notifications.json), and its listing for `fivetowers notifications`.
#include <ostream>
#include <string>
#include <vector>

#include "platform/notifications/DateTimeText.h"

namespace platform {

struct ScheduledNotification {
    int id = 0;
    WallTime fireTime;
    std::string title;
    std::string message;
    std::string channelId;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
};

// The file's schedule; a missing file is an empty schedule, a malformed file
// (or entry) is logged and left out.
std::vector<ScheduledNotification> ReadNotificationSchedule(const std::string& path);
// Replaces the file in one step, so a killed process leaves the old or the new schedule.
bool WriteNotificationSchedule(const std::string& path,
                               const std::vector<ScheduledNotification>& schedule);
// One line per notification, by firing time: id, local firing time, channel, title and message.
void PrintNotificationSchedule(const std::vector<ScheduledNotification>& schedule,
                               std::ostream& out);

}  // namespace platform
