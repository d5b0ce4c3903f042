/*
 * Declares static calls that hold no state and pass the id through unchanged, so the caller
 * chooses it and must keep it to cancel later.
 */
#pragma once
// The device's local notification service, as the reminder code calls it.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/LocalNotifications.h"

class AlarmAndroid {
public:
    // When fireTime is left out, the request carries delaySeconds as its only timing.
    static void SendNotification(int id, double delaySeconds, const std::string& title,
                                 const std::string& message,
                                 platform::NotificationColor smallIconColor, bool sound,
                                 bool vibrate, bool lights, const std::string& bigIcon,
                                 const std::string& soundName, const std::string& channel,
                                 std::vector<platform::NotificationAction> actions,
                                 std::optional<std::chrono::system_clock::time_point> fireTime =
                                     std::nullopt);
    // Takes the id given to SendNotification; the book uses an entry's index.
    static void CancelNotification(int id);
    static void ClearAllNotifications();
};
