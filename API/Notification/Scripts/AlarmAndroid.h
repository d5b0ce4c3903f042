#pragma once
// The device's local notification service, as the reminder code calls it.
#include <string>
#include <vector>

#include "platform/notifications/LocalNotifications.h"

class AlarmAndroid {
public:
    static void SendNotification(int id, double delaySeconds, const std::string& title,
                                 const std::string& message,
                                 platform::NotificationColor smallIconColor, bool sound,
                                 bool vibrate, bool lights, const std::string& bigIcon,
                                 const std::string& soundName, const std::string& channel,
                                 std::vector<platform::NotificationAction> actions);
    static void CancelNotification(int id);
    static void ClearAllNotifications();
};
