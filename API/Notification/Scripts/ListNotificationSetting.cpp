/*
 * Converts the reminder schedule to and from JSON and loads the shipped one through the same
 * parser as remote and stored texts. A document of the wrong shape is refused whole, while a bad
 * item costs only itself.
 */
#include "API/Notification/Scripts/ListNotificationSetting.h"

#include <fstream>
#include <sstream>

#include "engine/core/ContentPath.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

// The field names must stay those FromJson reads, because this text is stored and parsed again in
// a later run.
std::string ListNotificationSetting::ToJson() const {
    engine::Json list = engine::Json::array();
    for (const auto& s : settings) {
        engine::Json item = engine::Json::object();
        item["NotificationString"] = s.NotificationString;
        item["Hour"] = s.Hour;
        item["Minute"] = s.Minute;
        list.push_back(std::move(item));
    }
    engine::Json document = engine::Json::object();
    document["settings"] = std::move(list);
    return document.dump();
}

std::optional<ListNotificationSetting> ListNotificationSetting::FromJson(std::string_view text,
                                                                         std::string_view context) {
    auto document = engine::ParseJson(text, context);
    if (!document) return std::nullopt;
    // Points into document and stays null unless a "settings" array is found, so document has to
    // outlive the loop.
    const engine::Json* list = nullptr;
    if (document->is_object()) {
        auto it = document->find("settings");
        if (it != document->end() && it->is_array()) list = &*it;
    }
    if (!list) {
        engine::LogError("{}: not a notification schedule (no \"settings\" list)", context);
        return std::nullopt;
    }
    ListNotificationSetting out;
    for (const auto& item : *list) {
        // The -1 falls outside both ranges, so a value that cannot be read fails the test below.
        // The separate integer test refuses an Hour of 9.5.
        const int hour = engine::JsonValue<int>(item, "Hour", -1);
        const int minute = engine::JsonValue<int>(item, "Minute", -1);
        const bool whole = item.is_object() && item.contains("Hour") &&
                           item["Hour"].is_number_integer() && item.contains("Minute") &&
                           item["Minute"].is_number_integer();
        if (!whole || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
            engine::LogError("{}: notification {} has no valid Hour and Minute, left out", context,
                             engine::PrintableJson(item));
            continue;
        }
        out.settings.push_back(
            {engine::JsonValue<std::string>(item, "NotificationString", ""), hour, minute});
    }
    // May be empty when no item was valid. That still counts as a schedule, unlike nullopt, and
    // replaces the caller's.
    return out;
}

ListNotificationSetting ListNotificationSetting::Shipped() {
    const std::string path = engine::ContentPath("notifications.json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::LogError("{}: cannot be read, no daily notifications", path);
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // A file that opens but does not parse also ends as an empty schedule.
    return FromJson(text.str(), path).value_or(ListNotificationSetting{});
}
