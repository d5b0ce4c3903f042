#pragma once
// Strict reading of a tower file's JSON: unknown keys, wrong types, missing required
// fields and numbers outside their range are each reported at their JSON path, and
// reading goes on so that every fault of a file is found in one pass.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "Scenes/towers/TowerIssues.h"
#include "engine/core/Json.h"
#include "engine/math/Math.h"

class TowerJsonReader {
public:
    explicit TowerJsonReader(TowerIssues& issues) : issues_(issues) {}

    static std::string Child(std::string_view path, std::string_view key);
    static std::string Index(std::string_view path, std::size_t i);

    // The value is an object whose keys are all among `keys`.
    bool Object(const engine::Json& value, std::string_view path,
                std::initializer_list<std::string_view> keys);
    // The member `key` is an array (absent: nullptr, reported when required).
    const engine::Json* Array(const engine::Json& object, std::string_view path, std::string_view key,
                              bool required = true);
    // Calls `visit(element, elementPath)` for every element of the array member `key`.
    template <class F>
    void ForEach(const engine::Json& object, std::string_view path, std::string_view key, bool required,
                 F visit) {
        const engine::Json* array = Array(object, path, key, required);
        if (!array) return;
        const std::string at = Child(path, key);
        for (std::size_t i = 0; i < array->size(); ++i) visit((*array)[i], Index(at, i));
    }

    bool Vec3(const engine::Json& object, std::string_view path, std::string_view key,
              engine::Vector3& out, bool required = true);
    // A value (not a member) that must be three numbers.
    bool Vec3At(const engine::Json& value, std::string_view path, engine::Vector3& out);
    bool Number(const engine::Json& object, std::string_view path, std::string_view key, float& out,
                float min, float max, bool required = true);
    bool Int(const engine::Json& object, std::string_view path, std::string_view key, int& out, int min,
             int max, bool required = true);
    bool Bool(const engine::Json& object, std::string_view path, std::string_view key, bool& out,
              bool required = true);
    bool String(const engine::Json& object, std::string_view path, std::string_view key,
                std::string& out, bool required = true);
    // A string that must be one of `names`; stores the matching value.
    template <class E>
    bool Enum(const engine::Json& object, std::string_view path, std::string_view key, E& out,
              std::initializer_list<std::pair<std::string_view, E>> names, bool required = true) {
        std::string text;
        if (!String(object, path, key, text, required)) return false;
        for (const auto& [name, value] : names)
            if (name == text) {
                out = value;
                return true;
            }
        std::string known;
        for (const auto& n : names) known += (known.empty() ? "" : ", ") + std::string(n.first);
        issues_.Add(Child(path, key), "unknown value \"" + text + "\" (one of " + known + ")");
        return false;
    }

    TowerIssues& issues() { return issues_; }

private:
    using Json = engine::Json;
    // The member, or nullptr (reported as missing when required).
    const Json* Member(const Json& object, std::string_view path, std::string_view key, bool required);
    void WrongType(std::string_view path, std::string_view expected);

    TowerIssues& issues_;
};
