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

// Parses text; on failure logs "<context>: <reason>" and returns nullopt.
std::optional<Json> ParseJson(std::string_view text, std::string_view context);
// Reads and parses a file; a missing or unreadable file is logged the same way.
std::optional<Json> ReadJsonFile(const std::string& path);
// Writes pretty-printed JSON; returns false (and logs) on failure.
bool WriteJsonFile(const std::string& path, const Json& value);

// Field of an object with the expected type, or the fallback (no log: absent fields are normal).
template <class T>
T JsonValue(const Json& object, std::string_view key, T fallback) {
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
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!it->is_number()) return fallback;
        } else if constexpr (std::is_convertible_v<T, std::string>) {
            if (!it->is_string()) return fallback;
        }
        return it->template get<T>();
    } catch (const Json::exception&) {
        return fallback;
    }
}

}  // namespace engine
