#pragma once
// The device's local notification service: send one notification after a
// delay, cancel one by id, clear all of the app's. One is installed for the
// run; the game reaches it through Current().
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct NotificationColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

struct NotificationAction {
    std::string identifier;
    std::string title;
};

struct LocalNotification {
    int id = 0;
    double delaySeconds = 0.0;  // from now to the firing
    // When known, the firing time itself: a delay in a double, added to a clock
    // read a moment later, lands a fraction early and is listed a second early.
    std::optional<std::chrono::system_clock::time_point> fireTime;
    std::string title;
    std::string message;
    NotificationColor smallIconColor;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string bigIcon;
    std::string soundName;
    std::string channelId = "default";
    std::vector<NotificationAction> actions;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // A notification with the id of a pending one replaces it.
    virtual void SendNotification(const LocalNotification& notification) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void ClearAllNotifications() = 0;

    static LocalNotifications* Current();
    // Replaces the installed service (nullptr uninstalls); returns it.
    static LocalNotifications* Install(std::unique_ptr<LocalNotifications> service);
};

}  // namespace platform
