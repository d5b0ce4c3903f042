#pragma once
// JSON on nlohmann-json, with the engine's failure rule: malformed input gives
// a logged line and the caller's default, never an exception.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// Deepest nesting of arrays and objects accepted from outside text: far beyond any
// file of ours, far below what copying or dumping a value can recurse through.
inline constexpr std::size_t kMaxJsonDepth = 128;

// The one way outside text becomes JSON. On failure (malformed, or nested deeper
// than kMaxJsonDepth) logs "<context>: <reason>" and returns nullopt.
std::optional<Json> ParseJson(std::string_view text, std::string_view context);
// Reads and parses a file; a missing or unreadable file is logged the same way.
std::optional<Json> ReadJsonFile(const std::string& path);
// Writes pretty-printed JSON through a temporary file and a rename; returns false
// (and logs) on failure, leaving the old file.
bool WriteJsonFile(const std::string& path, const Json& value);

// A value on one printable log line: compact, text that is not UTF-8 replaced,
// control characters JSON leaves as they are (DEL) escaped.
std::string PrintableJson(const Json& value);

// Field of an object with the expected type and within its range, or nothing.
template <class T>
std::optional<T> JsonField(const Json& object, std::string_view key) {
    constexpr std::nullopt_t fallback = std::nullopt;
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    try {
        if constexpr (std::is_same_v<T, bool>) {
            if (!it->is_boolean()) return fallback;
        } else if constexpr (std::is_integral_v<T>) {
            // Out of the type's range (1e30, -1 for an unsigned) is as good as absent.
            if (!it->is_number()) return fallback;
            if (it->is_number_float()) {
                const double d = it->template get<double>();
                const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
                const double low = std::is_signed_v<T> ? -limit - 1.0 : -1.0;
                if (!(d > low && d < limit)) return fallback;
                return static_cast<T>(d);
            }
            if (it->is_number_unsigned()) {
                if (it->template get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    return fallback;
            } else {
                const auto i = it->template get<std::int64_t>();
                if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    (i > 0 && static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                    return fallback;
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            // Beyond the type's range (1e300 for a float) is as good as absent.
            if (!it->is_number()) return fallback;
            const double d = it->template get<double>();
            if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
                return fallback;
            return static_cast<T>(d);
        } else if constexpr (std::is_convertible_v<T, std::string>) {
            if (!it->is_string()) return fallback;
        }
        return it->template get<T>();
    } catch (const Json::exception&) {
        return fallback;
    }
}

// Field of an object with the expected type, or the fallback (no log: absent fields are normal).
template <class T>
T JsonValue(const Json& object, std::string_view key, T fallback) {
    return JsonField<T>(object, key).value_or(std::move(fallback));
}

}  // namespace engine
