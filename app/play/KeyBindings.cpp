/*
 * Maps action names to key fields through one table, which serves both reading bindings from a
 * JSON file and writing them back out. Loading starts from the default keys and replaces them
 * entry by entry, so a file may name just the actions it changes, and a bad entry costs that
 * action alone.
 */
#include "app/play/KeyBindings.h"

#include <system_error>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace app {
namespace {

struct Slot {
    const char* action;
    engine::KeyCode KeyBindings::*key;
};
// A new binding needs a row here, or Load refuses its name and ToJson leaves it out.
constexpr Slot kSlots[] = {
    {"up", &KeyBindings::up},         {"down", &KeyBindings::down},
    {"left", &KeyBindings::left},     {"right", &KeyBindings::right},
    {"jump", &KeyBindings::jump},     {"slide", &KeyBindings::slide},
    {"slap", &KeyBindings::slap},     {"back", &KeyBindings::back},
};

const Slot* FindSlot(std::string_view action) {
    for (const Slot& s : kSlots)
        if (action == s.action) return &s;
    return nullptr;
}

}  // namespace

KeyBindings KeyBindings::Load(const std::filesystem::path& file) {
    KeyBindings keys;
    std::error_code ec;
    // A missing file is normal and gives the defaults without a warning. The error code keeps a
    // failed lookup from throwing.
    if (!std::filesystem::exists(file, ec)) return keys;
    const std::optional<engine::Json> json = engine::ReadJsonFile(file.string());
    if (!json || !json->is_object()) {
        engine::LogWarning("{}: not a JSON object of key bindings; the default keys stay", file.string());
        return keys;
    }
    for (const auto& [action, value] : json->items()) {
        const Slot* slot = FindSlot(action);
        const std::optional<engine::KeyCode> key =
            value.is_string() ? engine::KeyFromName(value.get<std::string>()) : std::nullopt;
        // Refuses unknown actions, values that are not strings, unknown key names and None, so a
        // file cannot leave an action without a key.
        if (!slot || !key || *key == engine::KeyCode::None) {
            engine::LogWarning("{}: cannot bind '{}' to {}; its default stays", file.string(), action,
                               value.dump());
            continue;
        }
        keys.*(slot->key) = *key;
    }
    return keys;
}

std::string KeyBindings::ToJson() const {
    engine::Json out = engine::Json::object();
    for (const Slot& s : kSlots) out[s.action] = std::string(engine::KeyName(this->*(s.key)));
    return out.dump(2);
}

}  // namespace app
