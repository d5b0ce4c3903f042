#pragma once
// Preferences kept in memory only: tests, and the stand-in when the file store
// cannot be used.
#include <functional>
#include <map>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace engine {

class MemoryPrefStore final : public PrefStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Save() override { return true; }

    std::vector<PrefEntry> Entries() override;

private:
    template <class T>
    const T* Find(std::string_view key) const;
    bool Put(std::string_view key, PrefValue value);

    // Transparent comparator: lookups by string_view do not build a string.
    std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace engine
