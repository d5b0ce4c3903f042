/*
 * Maps key codes to names and back through one table indexed by the enum value, so the names must
 * stay in the order of KeyCode.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<std::string_view, static_cast<int>(KeyCode::Count)> kNames = {
    "None", "W", "A", "S", "D", "Q", "E", "R", "F", "P", "K", "Up", "Down", "Left", "Right",
    "Space", "LeftShift", "LeftControl", "Return", "Escape", "Tab",
    "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5"};
}  // namespace

std::string_view KeyName(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : "None";
}

// The search starts at 1, so "None" is refused like an unknown name.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
