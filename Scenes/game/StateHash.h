#pragma once
// A 64-bit digest of what makes two runs the same run: every character's pose (the
// player, then the racers in pool order), the saved keys of the preference store
// (sorted by key), the current map and checkpoint, and the engine's random state.
// Cameras, effects and the interface are left out: they follow from the rest.
// FNV-1a over little-endian 32-bit words, so the figure is the same on every machine.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {
class Engine;
class PrefStore;
class Transform;
}  // namespace engine

class StateHash {
public:
    // The digest of the engine's current state and the store's saved keys.
    static std::uint64_t Of(engine::Engine& engine, engine::PrefStore& store);
    // Sixteen lower-case hex digits.
    static std::string Hex(std::uint64_t value);

    void Word(std::uint32_t word);
    void Float(float value);
    void Text(std::string_view text);
    void Pose(const engine::Transform& transform);
    std::uint64_t value() const { return value_; }

private:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    void Byte(std::uint8_t byte);

    std::uint64_t value_ = kOffset;
};
