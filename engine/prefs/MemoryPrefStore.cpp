/*
 * Keeps preferences in an ordered map of variants that lasts as long as the object. The typed
 * getters go through Find and the setters through Put, so the type rules sit in those two places.
 * Nothing here reaches a disk.
 */
#include "engine/prefs/MemoryPrefStore.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

template <class T>
const T* MemoryPrefStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    // get_if gives null when the key holds another type, so a mismatch takes the same default path
    // as a missing key. The pointer refers into the map and must not be kept across a write.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool MemoryPrefStore::Put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Assigning the whole variant lets the new value change the key's type.
        it->second = std::move(value);
    }
    return true;
}

std::int32_t MemoryPrefStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float MemoryPrefStore::GetFloat(std::string_view key, float defaultValue) {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool MemoryPrefStore::SetInt(std::string_view key, std::int32_t value) {
    return Put(key, value);
}

bool MemoryPrefStore::SetFloat(std::string_view key, float value) {
    // Checked before Put, so a refused NaN leaves the earlier value in place.
    if (std::isnan(value)) {
        LogError("preferences: refusing to store NaN under \"{}\"", key);
        return false;
    }
    return Put(key, value);
}

bool MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, std::string(value));
}

bool MemoryPrefStore::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

bool MemoryPrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Deleting an absent key also counts as success.
    return true;
}

bool MemoryPrefStore::DeleteAll() {
    values_.clear();
    return true;
}

std::vector<PrefEntry> MemoryPrefStore::Entries() {
    std::vector<PrefEntry> entries;
    entries.reserve(values_.size());
    // The map iterates in byte order of its keys, which gives the sorting PrefStore promises.
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

}  // namespace engine
