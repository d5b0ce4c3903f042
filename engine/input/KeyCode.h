#pragma once
// Keys the game and the desktop controls read.
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    W, A, S, D, Q, E, R, F, P, K,
    Up, Down, Left, Right,
    Space, LeftShift, LeftControl, Return, Escape, Tab,
    Alpha1, Alpha2, Alpha3, Alpha4, Alpha5,
    Count
};

std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine
