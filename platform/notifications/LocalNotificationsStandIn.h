#pragma once
// Local stand-in for the device's notification service: the pending
// notifications are a schedule kept in a file (notifications.json in the data
// directory), rewritten after every change, so `fivetowers notifications` can
// show it after a run. Firing times are on the wall clock handed in.
#include <functional>
#include <string>
#include <vector>

#include "platform/notifications/LocalNotifications.h"
#include "platform/notifications/NotificationScheduleFile.h"

namespace platform {

class LocalNotificationsStandIn final : public LocalNotifications {
public:
    using WallClock = std::function<WallTime()>;

    // Starts from the schedule in `path` (empty: memory only).
    LocalNotificationsStandIn(std::string path, WallClock clock);

    void SendNotification(const LocalNotification& notification) override;
    void CancelNotification(int id) override;
    void ClearAllNotifications() override;

    const std::vector<ScheduledNotification>& Schedule() const { return schedule; }
    int SentCount() const { return sent; }

private:
    void Save();

    std::string path;
    WallClock clock;
    std::vector<ScheduledNotification> schedule;
    int sent = 0;
};

}  // namespace platform
