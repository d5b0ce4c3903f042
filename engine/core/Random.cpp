/*
 * Turns one 64-bit seed into a repeatable stream of random integers and floats. Seeding fills two
 * state words, each draw steps them and yields 32 bits, and the range functions scale one such
 * draw. The static functions forward to the current engine's generator, or to a shared fallback
 * when no engine is current.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    // SplitMix advances its argument by reference, so the two words differ and cannot both be
    // zero, a state NextU32 would never leave.
    s_[0] = SplitMix(seed);
    s_[1] = SplitMix(seed);
}

std::uint32_t RandomGenerator::NextU32() {
    // xoroshiro128+ upper bits.
    std::uint64_t s0 = s_[0];
    std::uint64_t s1 = s_[1];
    std::uint64_t result = s0 + s1;
    s1 ^= s0;
    s_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    s_[1] = (s1 << 37) | (s1 >> 27);
    return static_cast<std::uint32_t>(result >> 32);
}

int RandomGenerator::Range(int min, int max) {
    // An empty range returns without a draw, so the sequence does not move.
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply and shift maps the draw onto the span: for Range(0, 10), 0x80000000 gives 5 and the
    // largest draw gives 9.
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

float RandomGenerator::Value() {
    // 24 bits fit a float exactly, so the top value divides to exactly 1.
    constexpr std::uint32_t kMax = (1u << 24) - 1;
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(kMax);
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

RandomGenerator& Random::Generator() {
    if (Engine* e = Engine::Current()) return e->random();
    static RandomGenerator fallback;
    return fallback;
}
void Random::InitState(std::uint64_t seed) { Generator().Seed(seed); }
int Random::Range(int min, int max) { return Generator().Range(min, max); }
float Random::Range(float min, float max) { return Generator().Range(min, max); }
float Random::value() { return Generator().Value(); }

}  // namespace engine
