/*
 * Supplies a list of configuration entries whose length and order are fixed, because readers find
 * entries by index. Loading starts from a copy of the compiled-in table and overwrites each
 * position for which the content file has a well-formed entry, so a damaged file can change values
 * but not leave gaps. The result is kept for the process until Reset.
 */
#include "API/RemoteConfig/Scripts/RemoteConfigDefaults.h"

#include <memory>

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"

namespace {

// Holds plain pointers where RemoteConfigData has strings, which lets the table be constexpr.
struct BuiltInEntry {
    const char* key;
    RemoteConfigDataType type;
    const char* data;
};

// Same as content/remote_config.json; used when that file cannot be read, so
// consumers that index the list always find every entry.
constexpr BuiltInEntry kBuiltIn[RemoteConfigDefaults::Count] = {
    {"time_load", RemoteConfigDataType::Int, "5"},
    {"capping_time_count", RemoteConfigDataType::Int, "60"},
    {"is_show_popup_watch", RemoteConfigDataType::Bool, "True"},
    {"booster_time", RemoteConfigDataType::Int, "30"},
    {"time_show_popup_booster", RemoteConfigDataType::Float, "60"},
    {"level_show_rate", RemoteConfigDataType::String, "5|15|30"},
    {"time_x2_jump", RemoteConfigDataType::Int, "30"},
    {"level_show_popup_cappingtime", RemoteConfigDataType::String, "3|8|13|18|23|28|33|38"},
    {"is_use_map_new", RemoteConfigDataType::Bool, "True"},
    {"is_use_new_skin", RemoteConfigDataType::Bool, "True"},
    {"level_show_popup_cappingtime_map1", RemoteConfigDataType::String, "4|9|14|19|24|29|34"},
    {"level_show_popup_cappingtime_map2", RemoteConfigDataType::String, "4|9|14|19|24|29|34"},
    {"level_show_rate_map1", RemoteConfigDataType::String, "6|16"},
    {"level_show_rate_map2", RemoteConfigDataType::String, "6|16"},
    {"is_reward_map", RemoteConfigDataType::Bool, "True"},
    {"id_show_suggest_map", RemoteConfigDataType::Int, "10"},
    {"level_show_popup_cappingtime_map3", RemoteConfigDataType::String, "4|9|14|19|24|29|34"},
    {"level_show_popup_cappingtime_map4", RemoteConfigDataType::String, "4|9|14|19|24|29|34"},
    {"map_unlocked", RemoteConfigDataType::String, "1|0|0|0|0"},
};

// A null pointer means not read yet, which Entries() tests and Reset() restores.
std::unique_ptr<std::vector<RemoteConfigData>>& Shared() {
    static std::unique_ptr<std::vector<RemoteConfigData>> list;
    return list;
}

// Fills out only after the checks have passed, so a refused item leaves it unchanged. Data has to
// be a JSON string even for numbers: "5" is accepted, 5 is not.
bool ReadEntry(const engine::Json& item, RemoteConfigData& out) {
    if (!item.is_object()) return false;
    auto key = item.find("Key");
    auto type = item.find("DataType");
    auto data = item.find("Data");
    if (key == item.end() || !key->is_string() || key->get_ref<const std::string&>().empty())
        return false;
    if (type == item.end() || !type->is_number_integer()) return false;
    if (data == item.end() || !data->is_string()) return false;
    // Read at full width before the range test. 4294967297 narrowed to 32 bits would become 1 and
    // pass as Int.
    const auto typeValue = type->get<long long>();
    // The bounds follow the enum, Bool = 0 to String = 3, and must grow with it, since the value
    // is cast without a further check.
    if (typeValue < 0 || typeValue > 3) return false;
    out.Key = key->get<std::string>();
    out.DataType = static_cast<RemoteConfigDataType>(typeValue);
    out.Data = data->get<std::string>();
    return true;
}

}  // namespace

const std::vector<RemoteConfigData>& RemoteConfigDefaults::BuiltIn() {
    static const std::vector<RemoteConfigData> list = [] {
        std::vector<RemoteConfigData> out;
        out.reserve(Count);
        // The table needs exactly Count rows. A surplus row does not compile, and a missing one
        // would leave null pointers, from which no string can be made.
        for (const auto& e : kBuiltIn) out.push_back({e.key, e.type, e.data});
        return out;
    }();
    return list;
}

std::vector<RemoteConfigData> RemoteConfigDefaults::FromJson(const engine::Json& document) {
    std::vector<RemoteConfigData> out = BuiltIn();
    const engine::Json* entries = nullptr;
    if (document.is_object()) {
        auto it = document.find("entries");
        if (it != document.end() && it->is_array()) entries = &*it;
    }
    if (!entries) {
        engine::LogError("remote config: no \"entries\" list, using the built-in entries");
        return out;
    }
    // A different length is logged but not fatal. With 17 entries, indices 17 and 18 stay
    // built-in; with 20, the last is ignored.
    if (entries->size() != static_cast<size_t>(Count))
        engine::LogError("remote config: {} entries where {} are expected, the others are built-in",
                         entries->size(), Count);
    for (int i = 0; i < Count && i < static_cast<int>(entries->size()); ++i) {
        RemoteConfigData entry;
        if (ReadEntry((*entries)[i], entry)) {
            // Position alone decides the slot; the key read is not compared with the built-in one.
            out[i] = std::move(entry);
        } else {
            // The slot has not been overwritten at this point, so the key logged is the built-in
            // entry's.
            engine::LogError(
                "remote config: entry {} is malformed, using the built-in entry \"{}\"", i,
                out[i].Key);
        }
    }
    return out;
}

std::vector<RemoteConfigData> RemoteConfigDefaults::Load(const std::string& path) {
    auto document = engine::ReadJsonFile(path);
    if (!document) {
        engine::LogError("remote config: {} unusable, using the built-in entries", path);
        return BuiltIn();
    }
    return FromJson(*document);
}

// The reference stays good until Reset() destroys the list. RemoteConfigManager copies the list
// when it is constructed, so a later Reset does not reach its entries.
std::vector<RemoteConfigData>& RemoteConfigDefaults::Entries() {
    auto& list = Shared();
    if (!list)
        list = std::make_unique<std::vector<RemoteConfigData>>(
            Load(engine::ContentPath("remote_config.json")));
    return *list;
}

void RemoteConfigDefaults::Reset() {
    Shared().reset();
}
