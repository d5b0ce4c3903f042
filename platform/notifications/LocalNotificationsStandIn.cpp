/*
 * Keeps the pending notifications in a vector that is loaded once and written back whole after
 * each send or clear, and after a cancel that removed something. An empty path skips both the read
 * and the write.
 */
#include "platform/notifications/LocalNotificationsStandIn.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Duration.h"

namespace platform {
namespace {

// A delay beyond what the clock holds fires as late as it can.
WallTime FireTimeAfter(WallTime now, double delaySeconds) {
    auto delay = engine::SecondsToDuration<WallTime::duration>(std::max(0.0, delaySeconds));
    // Comparing with the room left before max() tests the sum without computing it, as overflow
    // there would be undefined.
    if (!delay || *delay > WallTime::max() - now) return WallTime::max();
    return now + *delay;
}

}  // namespace

LocalNotificationsStandIn::LocalNotificationsStandIn(std::string path, WallClock clock)
    : path(std::move(path)), clock(std::move(clock)) {
    // The parameter of the same name has been moved from, so the member is read through this->.
    if (!this->path.empty()) schedule = ReadNotificationSchedule(this->path);
}

void LocalNotificationsStandIn::SendNotification(const LocalNotification& notification) {
    const WallTime now = clock ? clock() : std::chrono::system_clock::now();
    ScheduledNotification n;
    n.id = notification.id;
    n.fireTime = notification.fireTime ? *notification.fireTime : FireTimeAfter(now, notification.delaySeconds);
    n.title = notification.title;
    n.message = notification.message;
    n.channelId = notification.channelId;
    n.sound = notification.sound;
    n.vibrate = notification.vibrate;
    n.lights = notification.lights;
    // Sending id 7 again drops the old entry and appends the new one, so the id fires once.
    std::erase_if(schedule, [&](const ScheduledNotification& s) { return s.id == n.id; });
    schedule.push_back(std::move(n));
    ++sent;
    Save();
}

void LocalNotificationsStandIn::CancelNotification(int id) {
    if (std::erase_if(schedule, [id](const ScheduledNotification& s) { return s.id == id; }) > 0)
        Save();
}

void LocalNotificationsStandIn::ClearAllNotifications() {
    schedule.clear();
    Save();
}

void LocalNotificationsStandIn::Save() {
    if (!path.empty()) WriteNotificationSchedule(path, schedule);
}

}  // namespace platform
