// notifications.json as a previous run left it, and the daily reminder schedule
// as text (stored or remote): an accepted schedule reads back from its own text.
#include "API/Notification/Scripts/ListNotificationSetting.h"
#include "FuzzSupport.h"
#include "platform/notifications/NotificationScheduleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string_view text = FuzzText(data, size);
    const std::string path = FuzzFile("notifications.json", text);
    const auto schedule = platform::ReadNotificationSchedule(path);
    if (!schedule.empty()) {
        FUZZ_CHECK(platform::WriteNotificationSchedule(path, schedule));
        FUZZ_CHECK(platform::ReadNotificationSchedule(path).size() == schedule.size());
    }
    if (auto daily = ListNotificationSetting::FromJson(text, "fuzz schedule")) {
        const std::string written = daily->ToJson();
        auto again = ListNotificationSetting::FromJson(written, "fuzz schedule round trip");
        FUZZ_CHECK(again && again->ToJson() == written);
    }
    return 0;
}
