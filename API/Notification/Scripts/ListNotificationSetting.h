#pragma once
// The daily reminder schedule. Its text form, stored under "AlarmSetting" and
// accepted from the remote configuration, is
//   {"settings":[{"NotificationString":"...","Hour":9,"Minute":0}, ...]}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "API/Notification/Scripts/NotificationSetting.h"

struct ListNotificationSetting {
    std::vector<NotificationSetting> settings;

    std::string ToJson() const;
    // The schedule in `text`; nullopt (logged, with `context`) when it is not
    // one. Items without a valid hour and minute are logged and left out.
    static std::optional<ListNotificationSetting> FromJson(std::string_view text,
                                                           std::string_view context);
    // The shipped schedule (content/notifications.json); empty (logged) when unreadable.
    static ListNotificationSetting Shipped();
};
