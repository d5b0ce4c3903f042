/*
 * Converts the schedule between a vector and a JSON object whose "notifications" array holds one
 * object per entry, and prints it sorted. Reading and writing use the same keys, so a key changed
 * on one side must change on the other.
 */
#include "platform/notifications/NotificationScheduleFile.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "platform/PrintableText.h"

namespace platform {

std::vector<ScheduledNotification> ReadNotificationSchedule(const std::string& path) {
    std::vector<ScheduledNotification> schedule;
    std::error_code ec;
    // The error_code overload does not throw and returns false on an error, so a path that cannot
    // be examined also gives an empty schedule, without a log line.
    if (!std::filesystem::exists(path, ec)) return schedule;
    auto document = engine::ReadJsonFile(path);
    // Stays null when the text did not parse, the root is no object or "notifications" is no
    // array, so one check below covers all three.
    const engine::Json* list = nullptr;
    if (document && document->is_object()) {
        auto it = document->find("notifications");
        if (it != document->end() && it->is_array()) list = &*it;
    }
    if (!list) {
        engine::LogError("{}: not a notification schedule, starting with none", path);
        return schedule;
    }
    for (const auto& item : *list) {
        ScheduledNotification n;
        auto fire = ParseDateTime(engine::JsonValue<std::string>(item, "fireTime", ""));
        // An id beyond the id type is refused, not narrowed into another notification's.
        const auto id = engine::JsonField<int>(item, "id");
        // The test of id comes first because item is const: looking up a missing key cannot add
        // it. A number written as 7.0 is not an integer here and is refused too.
        if (!id || !item["id"].is_number_integer() || !fire) {
            engine::LogError("{}: malformed notification {} left out", path,
                             engine::PrintableJson(item));
            continue;
        }
        n.id = *id;
        n.fireTime = *fire;
        n.title = engine::JsonValue<std::string>(item, "title", "");
        n.message = engine::JsonValue<std::string>(item, "message", "");
        // An absent channel or flag takes the same default as in LocalNotification.
        n.channelId = engine::JsonValue<std::string>(item, "channel", "default");
        n.sound = engine::JsonValue<bool>(item, "sound", true);
        n.vibrate = engine::JsonValue<bool>(item, "vibrate", true);
        n.lights = engine::JsonValue<bool>(item, "lights", true);
        schedule.push_back(std::move(n));
    }
    return schedule;
}

bool WriteNotificationSchedule(const std::string& path,
                               const std::vector<ScheduledNotification>& schedule) {
    engine::Json list = engine::Json::array();
    for (const auto& n : schedule) {
        engine::Json item = engine::Json::object();
        item["id"] = n.id;
        // The text holds whole seconds, so a fraction of a second in fireTime does not survive a
        // reload.
        item["fireTime"] = FormatLocalDateTime(n.fireTime);
        item["title"] = n.title;
        item["message"] = n.message;
        item["channel"] = n.channelId;
        item["sound"] = n.sound;
        item["vibrate"] = n.vibrate;
        item["lights"] = n.lights;
        list.push_back(std::move(item));
    }
    engine::Json document = engine::Json::object();
    document["notifications"] = std::move(list);

    return engine::WriteJsonFile(path, document);
}

void PrintNotificationSchedule(const std::vector<ScheduledNotification>& schedule,
                               std::ostream& out) {
    // Sorting pointers leaves the caller's order alone and copies no strings; they are valid only
    // while schedule is unchanged.
    std::vector<const ScheduledNotification*> sorted;
    sorted.reserve(schedule.size());
    for (const auto& n : schedule) sorted.push_back(&n);
    // Stable, so entries with equal firing times keep their schedule order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->fireTime < b->fireTime; });
    // Titles and messages may come from the remote configuration.
    for (const auto* n : sorted)
        out << n->id << '\t' << FormatLocalDateTime(n->fireTime) << '\t'
            << PrintableText(n->channelId) << '\t' << PrintableText(n->title) << ": "
            << PrintableText(n->message) << '\n';
}

}  // namespace platform
