#pragma once
// The persistent key-value preference store. Keys hold a 32-bit int, a float or
// a string. A read of a missing key, or of a key that holds another type, gives
// the caller's default. Writes return whether they were committed; game code
// may ignore that, tools report it.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class PrefType { Int, Float, String };

// Index order matches PrefType.
using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

inline PrefType TypeOf(const PrefValue& value) {
    return static_cast<PrefType>(value.index());
}
// "int", "float" or "string": the names the command line uses.
std::string_view PrefTypeName(PrefType type);

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;

    // Replaces the key's value whatever type it held. A NaN float is refused:
    // it cannot be stored faithfully and is always a bug upstream.
    virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    // Every write is already committed; Save also makes it survive a power cut.
    virtual bool Save() = 0;

    // Every entry, sorted by key (byte order). For tools, not for per-frame use.
    virtual std::vector<PrefEntry> Entries() = 0;
};

}  // namespace engine
