/*
 * Keeps booked notifications in step in three places: the current engine's in-memory book, its
 * JSON copy in the preferences, and the device service behind AlarmAndroid. entrys() loads the
 * list on first use or after the preference store has changed, and Store() writes it back whole. A
 * booking drops the key's earlier one, takes the lowest free index as device id, goes to the
 * device and is then stored along with the key's index. Cancelling starts from that stored index
 * and looks for the matching entry.
 */
#include "API/Notification/Scripts/Alarm.h"

#include <algorithm>
#include <optional>

#include "API/Notification/Scripts/AlarmAndroid.h"
#include "engine/core/Duration.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineServices.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/notifications/DateTimeText.h"
#include "platform/os/AppLifecycle.h"

namespace {

constexpr const char* kBook = "Alarm";

struct Book {
    std::vector<Alarm::Entry> entries;
    bool loaded = false;
    std::uint64_t storeGeneration = 0;  // of the store the entries were read from
};

// The current engine's, so a second engine in the process reads its own store.
Book& TheBook() {
    return engine::EngineServices::Current().Get<Book>();
}

// Absent or unparsable text gives an empty book, while a malformed entry is skipped and its
// neighbours are kept. Title, msg and key may be missing and then read as empty.
std::vector<Alarm::Entry> ReadBook() {
    std::vector<Alarm::Entry> entries;
    const std::string text = engine::Prefs::GetString(kBook, "");
    if (text.empty()) return entries;
    auto document = engine::ParseJson(text, "preference Alarm");
    if (!document || !document->is_array()) {
        if (document) engine::LogError("preference Alarm: not a list, starting with an empty book");
        return entries;
    }
    for (const auto& item : *document) {
        std::optional<Alarm::DateTime> date =
            platform::ParseDateTime(engine::JsonValue<std::string>(item, "date", ""));
        // An index beyond the index type is refused, not narrowed into another entry's.
        const std::optional<int> index = engine::JsonField<int>(item, "index");
        // The optional is tested first, so the index is looked up again only in an entry that
        // yielded one. The integer test refuses an index such as 2.5.
        if (!index || !item["index"].is_number_integer() || !date) {
            engine::LogError("preference Alarm: malformed entry {} left out",
                             engine::PrintableJson(item));
            continue;
        }
        Alarm::Entry e;
        e.index = *index;
        e.title = engine::JsonValue<std::string>(item, "title", "");
        e.msg = engine::JsonValue<std::string>(item, "msg", "");
        e.date = *date;
        e.key = engine::JsonValue<std::string>(item, "key", "");
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace

std::vector<Alarm::Entry>& Alarm::entrys() {
    Book& book = TheBook();
    // A new preference store (a new run of the engine) means a new book.
    if (!book.loaded || book.storeGeneration != engine::Prefs::StoreGeneration()) Reload();
    return book.entries;
}

// Must not go through entrys(), which calls it. The vector object stays in place, so a reference
// to the book remains valid, but references to its elements do not.
void Alarm::Reload() {
    Book& book = TheBook();
    book.entries = ReadBook();
    book.loaded = true;
    book.storeGeneration = engine::Prefs::StoreGeneration();
}

Alarm::DateTime Alarm::Now() {
    engine::Engine* e = engine::Engine::Current();
    return e ? platform::AppLifecycle::Of(*e).Now() : std::chrono::system_clock::now();
}

int Alarm::AlarmCount() {
    return static_cast<int>(entrys().size());
}

void Alarm::Store() {
    engine::Json list = engine::Json::array();
    for (const auto& e : entrys()) {
        engine::Json item = engine::Json::object();
        item["index"] = e.index;
        item["title"] = e.title;
        item["msg"] = e.msg;
        item["date"] = platform::FormatLocalDateTime(e.date);
        item["key"] = e.key;
        list.push_back(std::move(item));
    }
    engine::Prefs::SetString(kBook, list.dump());
}

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message,
                     double intervalHours, bool isSoundEnabled) {
    // The negated comparison turns away NaN along with zero and negative hours.
    if (!(intervalHours > 0.0)) return;
    constexpr double kSecondsPerHour = 3600.0;
    const DateTime now = Now();
    auto delay = engine::SecondsToDuration<DateTime::duration>(intervalHours * kSecondsPerHour);
    // Comparing with the room left before max() avoids an overflow in now + *delay. 1.5 hours
    // becomes 5400 seconds and passes.
    if (!delay || *delay > DateTime::max() - now) {
        engine::LogError("notifications: {} hours is beyond the clock, {} not scheduled",
                         intervalHours, key);
        return;
    }
    Register(key, title, message, now + *delay, isSoundEnabled);
}

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message,
                     DateTime alarmTime, bool isSoundEnabled) {
    const DateTime now = Now();
    // Tested before Unregister, so a time already past leaves an existing booking of the key
    // untouched.
    if (alarmTime <= now) return;
    Unregister(key);

    auto& entries = entrys();
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.index < b.index; });
    // Finds the lowest free index in the sorted book: 0, 1, 3 gives 2, and 0, 1, 2 gives 3. A
    // repeated lower index is passed over. Without the sort the early break could stop before an
    // index in use.
    int index = 0;
    for (const auto& e : entries) {
        if (e.index == index) {
            ++index;
        } else if (e.index > index) {
            break;
        }
    }

    Entry entry;
    entry.index = index;
    entry.title = title;
    entry.msg = message;
    entry.date = alarmTime;
    entry.key = key;
    entries.push_back(entry);

    // Sound, vibration and lights are always on, whatever the caller asks.
    (void)isSoundEnabled;
    // The time itself goes along, so the device fires at the very second booked.
    AlarmAndroid::SendNotification(index, std::chrono::duration<double>(alarmTime - now).count(),
                                   title, message,
                                   platform::NotificationColor{1.0f, 1.0f, 1.0f, 1.0f}, true, true,
                                   true, "", "", "default", {}, alarmTime);
    Store();
    engine::Prefs::SetInt(PREFIX + key, index);
    engine::Prefs::Save();
}

void Alarm::Unregister(const std::string& key) {
    const std::string prefKey = PREFIX + key;
    if (!engine::Prefs::HasKey(prefKey)) return;
    const int index = engine::Prefs::GetInt(prefKey, -1);
    auto& entries = entrys();
    // Index and key must both match, and the device is told to cancel only if an entry did. The
    // preference key is deleted either way.
    const auto removed =
        std::erase_if(entries, [&](const Entry& e) { return e.index == index && e.key == key; });
    if (removed > 0) AlarmAndroid::CancelNotification(index);
    Store();
    engine::Prefs::DeleteKey(prefKey);
}

void Alarm::AllUnregister() {
    AlarmAndroid::ClearAllNotifications();
    // entrys() may load the book here, so the keys of an earlier run's bookings are found too.
    // They have to be read before the clear below.
    auto& entries = entrys();
    // Their keys go too, so no stale index outlives its notification.
    for (const auto& e : entries)
        if (!e.key.empty()) engine::Prefs::DeleteKey(PREFIX + e.key);
    entries.clear();
    Store();
}
