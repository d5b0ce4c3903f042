/*
 * Turns a JSON list of names into an object returned by value and draws from it at random. A file
 * that fails to load leaves the list empty, and the draw then gives the fallback name, so callers
 * need no error path.
 */
#include "Scripts/Data/S_BotDatabaseBabyN.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
constexpr const char* kFallbackName = "bot";
}  // namespace

std::string S_BotDatabaseBabyN::GetNameRandom() const {
    // Must come first: an empty list has no index to draw.
    if (Data.empty()) return kFallbackName;
    return Data[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Data.size())))].BotName;
}

S_BotDatabaseBabyN S_BotDatabaseBabyN::Load(const std::string& path) {
    S_BotDatabaseBabyN database;
    const std::optional<engine::Json> json = engine::ReadJsonFile(path);
    if (!json) return database;
    const engine::Json* names = &*json;
    // Points into `json`, which must outlive the loop below.
    if (json->is_object() && json->contains("names")) names = &(*json)["names"];
    if (!names->is_array()) {
        engine::LogWarning("{}: expected a list of names; the racers go unnamed", path);
        return database;
    }
    for (const engine::Json& name : *names) {
        if (name.is_string())
            database.Data.push_back({name.get<std::string>()});
        else
            engine::LogWarning("{}: skipped a name that is not a text", path);
    }
    return database;
}

S_BotDatabaseBabyN S_BotDatabaseBabyN::LoadShipped() {
    return Load(engine::ContentPath("bot_names.json"));
}
