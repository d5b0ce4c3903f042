#pragma once
// The soak's own draws, apart from the engine's generator: the game consumes that one
// as it plays, while the soak's actions must follow from its seed alone. SplitMix64,
// so a seed gives the same draws on every compiler and library.
#include <cstdint>

class SoakRandom {
public:
    explicit SoakRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // In [0, n); 0 when n <= 0.
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint64_t>(n)) : 0; }
    // In [low, high], both included.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // In [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    float Range(float low, float high) { return low + static_cast<float>(Unit()) * (high - low); }
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t state_;
};
