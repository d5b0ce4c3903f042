#pragma once
// The soak's record of the progress a child reported as durably saved, and the checks
// made against the store when the next child starts on the same directory.
//
// A child announces each progress write before it goes to the store and confirms it
// once the store has committed it. A child killed between the two leaves one write in
// doubt: the store may hold either its old or its new value. Everything confirmed must
// be found exactly; the unlocked maps and the owned skins must also never lose a flag
// from one confirmed value to the next.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/prefs/PrefStore.h"

class SoakLedger {
public:
    // The keys that hold the player's progress: the saved map, each map's checkpoint,
    // the unlocked maps and the owned skins.
    static bool IsProgressKey(std::string_view key);
    // "saved map", "checkpoint of map 2", ...: how a failure names the key.
    static std::string Describe(std::string_view key);

    // The child's announcement and confirmation lines (see SoakReportingStore).
    static engine::Json IntentLine(std::string_view key, const std::optional<engine::PrefValue>& value);
    static engine::Json DeleteAllLine();
    static engine::Json DoneLine(bool committed);

    // Takes what the store holds now as the progress to keep.
    void Seed(engine::PrefStore& store);
    // Reads one line from a child; false for a line that is not a write report.
    bool Take(const engine::Json& line);
    // Empty when the store holds every confirmed value (or, for the write in doubt,
    // its old or new value); otherwise the first loss, named. Afterwards the write in
    // doubt is settled to what the store holds.
    std::string Check(engine::PrefStore& store);
    // The first time a confirmed value took a flag back from the one before, or empty.
    const std::string& regression() const { return regression_; }
    // Confirmed writes so far.
    int writes() const { return writes_; }

private:
    struct Pending {
        bool all = false;  // a delete-all
        std::string key;
        std::optional<engine::PrefValue> value;  // nullopt: a deletion
    };
    void Confirm();
    void Record(const std::string& key, const std::optional<engine::PrefValue>& value);

    // nullopt: the key was deleted and must stay absent.
    std::map<std::string, std::optional<engine::PrefValue>, std::less<>> done_;
    std::optional<Pending> pending_;
    std::string regression_;
    int writes_ = 0;
};
