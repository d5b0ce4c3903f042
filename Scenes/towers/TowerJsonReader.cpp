/*
 * Turns JSON members into typed values and records what is wrong in the shared issue list, so a
 * caller can go on after a fault. The typed readers fetch through Member, check type and range,
 * and write `out` only once the value has passed, so a default set beforehand survives a failure.
 * A false result doesn't tell a faulty member from an optional one that is absent; only the former
 * leaves an issue.
 */
#include "Scenes/towers/TowerJsonReader.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

using engine::Json;

// The root's path is "", so Child("", "goal") gives "/goal" and Child("/goal", "route") gives
// "/goal/route".
std::string TowerJsonReader::Child(std::string_view path, std::string_view key) {
    return std::string(path) + "/" + std::string(key);
}

std::string TowerJsonReader::Index(std::string_view path, std::size_t i) {
    return std::string(path) + "/" + std::to_string(i);
}

void TowerJsonReader::WrongType(std::string_view path, std::string_view expected) {
    issues_.Add(path, "expected " + std::string(expected));
}

bool TowerJsonReader::Object(const Json& value, std::string_view path,
                             std::initializer_list<std::string_view> keys) {
    if (!value.is_object()) {
        WrongType(path, "an object");
        return false;
    }
    for (const auto& [key, member] : value.items()) {
        (void)member;
        // A stray key is reported but the result stays true: the known members can still be read
        // and checked.
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            issues_.Add(Child(path, key), "unknown key");
    }
    return true;
}

const Json* TowerJsonReader::Member(const Json& object, std::string_view path, std::string_view key,
                                    bool required) {
    // Silent even for a required key: Object is the call that reports a value of the wrong type,
    // and repeating it for each member would bury the real fault.
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) issues_.Add(Child(path, key), "missing");
        return nullptr;
    }
    // Points into `object`, so it holds only while that JSON lives unchanged.
    return &*it;
}

const Json* TowerJsonReader::Array(const Json& object, std::string_view path, std::string_view key,
                                   bool required) {
    const Json* m = Member(object, path, key, required);
    if (m && !m->is_array()) {
        WrongType(Child(path, key), "an array");
        return nullptr;
    }
    return m;
}

bool TowerJsonReader::Vec3(const Json& object, std::string_view path, std::string_view key,
                           engine::Vector3& out, bool required) {
    const Json* m = Member(object, path, key, required);
    return m && Vec3At(*m, Child(path, key), out);
}

bool TowerJsonReader::Vec3At(const Json& value, std::string_view path, engine::Vector3& out) {
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](const Json& n) { return n.is_number(); })) {
        WrongType(path, "three numbers");
        return false;
    }
    // Beyond this a tower is not a tower any more, and floats lose the centimetre.
    constexpr double kLimit = 100000.0;
    // Filled aside, so a bad third coordinate leaves `out` untouched rather than half written.
    engine::Vector3 v;
    for (int i = 0; i < 3; ++i) {
        const double d = value[static_cast<std::size_t>(i)].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > kLimit) {
            issues_.Add(path, fmt::format("coordinate {} out of range", d));
            return false;
        }
        v[i] = static_cast<float>(d);
    }
    out = v;
    return true;
}

bool TowerJsonReader::Number(const Json& object, std::string_view path, std::string_view key,
                             float& out, float min, float max, bool required) {
    const Json* m = Member(object, path, key, required);
    if (!m) return false;
    if (!m->is_number()) {
        WrongType(Child(path, key), "a number");
        return false;
    }
    const double d = m->get<double>();
    // Negating the in-range test also refuses NaN, for which both comparisons are false. The two
    // ends themselves are accepted.
    if (!(d >= min && d <= max)) {
        issues_.Add(Child(path, key), fmt::format("{} out of range [{}, {}]", d, min, max));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool TowerJsonReader::Int(const Json& object, std::string_view path, std::string_view key, int& out,
                          int min, int max, bool required) {
    const Json* m = Member(object, path, key, required);
    if (!m) return false;
    // A number written as 2.0 is held as floating point and refused here, though its value is
    // whole.
    if (!m->is_number_integer()) {
        WrongType(Child(path, key), "a whole number");
        return false;
    }
    // A huge unsigned value would turn negative in the cast, so it is capped at 2^62 first. That
    // is still far above the largest int, so 18446744073709551615 fails the range test below, and
    // the message shows the capped number.
    const auto i = m->is_number_unsigned() ? static_cast<long long>(std::min<std::uint64_t>(
                                                 m->get<std::uint64_t>(), 1ull << 62))
                                           : m->get<long long>();
    if (i < min || i > max) {
        issues_.Add(Child(path, key), fmt::format("{} out of range [{}, {}]", i, min, max));
        return false;
    }
    out = static_cast<int>(i);
    return true;
}

bool TowerJsonReader::Bool(const Json& object, std::string_view path, std::string_view key,
                           bool& out, bool required) {
    const Json* m = Member(object, path, key, required);
    if (!m) return false;
    if (!m->is_boolean()) {
        WrongType(Child(path, key), "true or false");
        return false;
    }
    out = m->get<bool>();
    return true;
}

bool TowerJsonReader::String(const Json& object, std::string_view path, std::string_view key,
                             std::string& out, bool required) {
    const Json* m = Member(object, path, key, required);
    if (!m) return false;
    if (!m->is_string()) {
        WrongType(Child(path, key), "a string");
        return false;
    }
    out = m->get<std::string>();
    return true;
}
