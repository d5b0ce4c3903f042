/*
 * Passes notification requests on to the platform's local notification service, which is looked up
 * anew for each call. Without a service the calls do nothing, so callers need no check of their
 * own.
 */
#include "API/Notification/Scripts/AlarmAndroid.h"

#include "engine/core/Log.h"

namespace {

// The flag is static, so a missing service is logged once per process and not for each booking. A
// service that appears later is still picked up, because only the report is remembered.
platform::LocalNotifications* Service() {
    platform::LocalNotifications* service = platform::LocalNotifications::Current();
    static bool reported = false;
    if (!service && !reported) {
        reported = true;
        engine::LogError("notifications: no local notification service, nothing is scheduled");
    }
    return service;
}

}  // namespace

void AlarmAndroid::SendNotification(int id, double delaySeconds, const std::string& title,
                                    const std::string& message,
                                    platform::NotificationColor smallIconColor, bool sound,
                                    bool vibrate, bool lights, const std::string& bigIcon,
                                    const std::string& soundName, const std::string& channel,
                                    std::vector<platform::NotificationAction> actions,
                                    std::optional<std::chrono::system_clock::time_point> fireTime) {
    platform::LocalNotifications* service = Service();
    if (!service) return;
    platform::LocalNotification n;
    n.id = id;
    n.delaySeconds = delaySeconds;
    // Both forms of the time are handed over: the delay in seconds and, when the caller gave one,
    // the absolute time.
    n.fireTime = fireTime;
    n.title = title;
    n.message = message;
    n.smallIconColor = smallIconColor;
    n.sound = sound;
    n.vibrate = vibrate;
    n.lights = lights;
    n.bigIcon = bigIcon;
    n.soundName = soundName;
    n.channelId = channel;
    // The list was taken by value, so it can be moved into the request without touching the
    // caller's copy.
    n.actions = std::move(actions);
    service->SendNotification(n);
}

void AlarmAndroid::CancelNotification(int id) {
    if (platform::LocalNotifications* service = Service()) service->CancelNotification(id);
}

void AlarmAndroid::ClearAllNotifications() {
    if (platform::LocalNotifications* service = Service()) service->ClearAllNotifications();
}
