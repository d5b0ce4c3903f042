/*
 * Turns a child's report lines into a table of confirmed progress and compares that table with the
 * store. Take parks an announced write in pending_; the ok line that follows moves it into done_
 * through Confirm and Record, or drops it when the commit failed. Seed fills done_ from the store
 * beforehand, and Check settles whatever is still pending once a child has stopped.
 */
#include "Scenes/soak/SoakLedger.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

namespace {

constexpr std::string_view kSavedMap = "idMap";
constexpr std::string_view kUnlocked = "MapUnlocked";
constexpr std::string_view kSkins = "DataSkin";
constexpr std::string_view kOrderPrefix = "mapid_";
constexpr std::string_view kOrderSuffix = "IdOrder";
// The flag value that marks a map unlocked or a skin owned.
constexpr int kFlagSet = 1;

// The strict size test leaves at least one character between prefix and suffix, which Describe
// cuts out as the map number. What stands there is not checked to be digits.
bool IsOrderKey(std::string_view key) {
    return key.size() > kOrderPrefix.size() + kOrderSuffix.size() && key.starts_with(kOrderPrefix) &&
           key.ends_with(kOrderSuffix);
}

// The set flags of a "1|0|1" list, by index; pieces that are not numbers count as unset.
std::vector<bool> FlagsOf(const std::optional<engine::PrefValue>& value) {
    // An absent or non-string value gives an empty list, so as `before` it has no flag to lose and
    // as `after` it has lost every set one.
    std::vector<bool> flags;
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (!text) return flags;
    std::string_view rest = *text;
    while (true) {
        const std::size_t cut = rest.find('|');
        const std::string_view piece = rest.substr(0, cut);
        int n = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
        // The whole piece must parse, so "1x" is unset, and so is "2". An empty piece still takes
        // an index: "1|" gives set, unset.
        flags.push_back(ec == std::errc{} && end == piece.data() + piece.size() && n == kFlagSet);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return flags;
}

// True when every flag set in `before` is still set in `after`.
bool KeepsFlags(const std::optional<engine::PrefValue>& before, const std::optional<engine::PrefValue>& after) {
    // A shorter list loses the flags past its end: "1|0|1" followed by "1|1" fails at index 2.
    // Growing is fine.
    const std::vector<bool> was = FlagsOf(before), now = FlagsOf(after);
    for (std::size_t i = 0; i < was.size(); ++i)
        if (was[i] && (i >= now.size() || !now[i])) return false;
    return true;
}

// Values are quoted so that a stored string reading absent can't be mistaken for a missing key.
std::string Text(const std::optional<engine::PrefValue>& value) {
    if (!value) return "absent";
    return std::visit([](const auto& v) { return fmt::format("\"{}\"", v); }, *value);
}

engine::Json ValueJson(const engine::PrefValue& value) {
    return std::visit([](const auto& v) { return engine::Json(v); }, value);
}

// The type tag decides which alternative is rebuilt, because values of different types never
// compare equal in Check. A float may arrive as a whole number, hence the wider is_number test.
std::optional<engine::PrefValue> ValueOf(const engine::Json& type, const engine::Json& v) {
    if (type == "int" && v.is_number_integer()) return engine::PrefValue(v.get<std::int32_t>());
    if (type == "float" && v.is_number()) return engine::PrefValue(v.get<float>());
    if (type == "string" && v.is_string()) return engine::PrefValue(v.get<std::string>());
    return std::nullopt;
}

}  // namespace

bool SoakLedger::IsProgressKey(std::string_view key) {
    return key == kSavedMap || key == kUnlocked || key == kSkins || IsOrderKey(key);
}

std::string SoakLedger::Describe(std::string_view key) {
    if (key == kSavedMap) return "saved map";
    if (key == kUnlocked) return "unlocked maps";
    if (key == kSkins) return "owned skins";
    if (IsOrderKey(key)) {
        // For "mapid_2IdOrder" this takes 14 - 6 - 7 = 1 character from position 6, giving "2".
        const std::string_view number = key.substr(kOrderPrefix.size(), key.size() - kOrderPrefix.size() - kOrderSuffix.size());
        return fmt::format("checkpoint of map {}", number);
    }
    return std::string(key);
}

engine::Json SoakLedger::IntentLine(std::string_view key, const std::optional<engine::PrefValue>& value) {
    engine::Json line = {{"w", key}};
    if (!value) {
        line["del"] = true;
    } else {
        line["t"] = engine::PrefTypeName(engine::TypeOf(*value));
        line["v"] = ValueJson(*value);
    }
    return line;
}

engine::Json SoakLedger::DeleteAllLine() {
    // Take requires a string under "w", so "*" fills that place; "all" is what marks the line as a
    // delete-all.
    return {{"w", "*"}, {"del", true}, {"all", true}};
}

engine::Json SoakLedger::DoneLine(bool committed) {
    return {{"ok", committed}};
}

void SoakLedger::Seed(engine::PrefStore& store) {
    // writes_ and regression_ are left alone, so they carry on across a new seed.
    done_.clear();
    pending_.reset();
    for (engine::PrefEntry& e : store.Entries())
        if (IsProgressKey(e.key)) done_[e.key] = std::move(e.value);
}

bool SoakLedger::Take(const engine::Json& line) {
    if (!line.is_object()) return false;
    if (const auto ok = line.find("ok"); ok != line.end() && ok->is_boolean()) {
        if (ok->get<bool>()) Confirm();
        // Cleared after a failed commit too: done_ then keeps the old value as the expected one.
        pending_.reset();
        return true;
    }
    const auto key = line.find("w");
    if (key == line.end() || !key->is_string()) return false;
    Pending p;
    p.all = line.value("all", false);
    p.key = key->get<std::string>();
    if (!line.value("del", false)) {
        p.value = ValueOf(line.value("t", engine::Json()), line.value("v", engine::Json()));
        // Returning before pending_ is assigned leaves an earlier announcement untouched.
        if (!p.value) return false;
    }
    pending_ = std::move(p);
    return true;
}

void SoakLedger::Confirm() {
    if (!pending_) return;
    ++writes_;
    if (pending_->all) {
        // Keys are marked deleted rather than erased, so Check still insists that they are absent.
        // Record only assigns to existing keys here, so the map keeps its shape during the loop.
        for (auto& [key, value] : done_) Record(key, std::nullopt);
        return;
    }
    Record(pending_->key, pending_->value);
}

void SoakLedger::Record(const std::string& key, const std::optional<engine::PrefValue>& value) {
    auto it = done_.find(key);
    const bool flags = key == kUnlocked || key == kSkins;
    // Only the first step backwards is kept, though the new value is stored either way and becomes
    // the base for the next comparison.
    if (flags && it != done_.end() && regression_.empty() && !KeepsFlags(it->second, value))
        regression_ = fmt::format("{} went backwards: {} after {}", Describe(key), Text(value), Text(it->second));
    done_[key] = value;
}

std::string SoakLedger::Check(engine::PrefStore& store) {
    std::map<std::string, engine::PrefValue, std::less<>> held;
    for (engine::PrefEntry& e : store.Entries())
        if (IsProgressKey(e.key)) held.emplace(std::move(e.key), std::move(e.value));
    auto actual = [&](const std::string& key) -> std::optional<engine::PrefValue> {
        const auto it = held.find(key);
        return it == held.end() ? std::nullopt : std::optional(it->second);
    };
    std::string problem;
    for (auto& [key, expected] : done_) {
        const std::optional<engine::PrefValue> now = actual(key);
        // A delete-all puts every known key in doubt, and its value is nullopt, so each key may
        // hold its old value or be gone.
        const bool inDoubt = pending_ && (pending_->all || pending_->key == key);
        if (now == expected || (inDoubt && now == pending_->value)) {
            expected = now;
            continue;
        }
        // The loop goes on after the first loss so that the remaining keys are still settled.
        if (problem.empty())
            problem = fmt::format("{} lost: the store holds {}, the last saved was {}", Describe(key), Text(now), Text(expected));
    }
    // A new key in doubt (never confirmed before) is taken as the store has it.
    if (pending_ && !pending_->all && !done_.contains(pending_->key)) {
        // If the write never landed, the store's answer differs from the pending value and the key
        // stays untracked.
        if (const auto now = actual(pending_->key); now == pending_->value) done_[pending_->key] = now;
    }
    pending_.reset();
    return problem;
}
