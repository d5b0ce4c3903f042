#pragma once
// Seeded uniform random numbers. Each engine instance owns one generator; the
// static facade draws from the current engine's, so a seed and an input replay
// give the same run on every machine (no std distributions: their output differs
// between standard libraries).
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    // [min, max) for integers; min when the range is empty.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();

private:
    std::uint64_t s_[2];
};

class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static RandomGenerator& Generator();
};

}  // namespace engine
