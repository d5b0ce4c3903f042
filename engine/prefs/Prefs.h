#pragma once
// Static access to the current engine's preference store, for game code that
// reads and writes settings from anywhere. Whoever runs the engine sets the store
// it opened; until then (and after SetStore(nullptr)) an in-memory store of that
// engine's own stands in.
#include "engine/prefs/PrefStore.h"

namespace engine {

class Prefs {
public:
    // Not owned; the owner clears it before destroying the store, or lets the
    // engine go first.
    static void SetStore(PrefStore* store);
    static PrefStore& Store();
    // Moves on at every SetStore: a cache of stored values tells by it that the store
    // changed, even when a new store sits at the address of a destroyed one.
    static std::uint64_t StoreGeneration();

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static bool SetInt(std::string_view key, std::int32_t value) {
        return Store().SetInt(key, value);
    }
    static bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
    static bool SetString(std::string_view key, std::string_view value) {
        return Store().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
    static bool DeleteAll() { return Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
