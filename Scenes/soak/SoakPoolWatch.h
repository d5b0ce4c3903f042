#pragma once
// What a soak child watches so that a long run stays the size of a short one: the
// pools that must stop growing once warm. Each is sampled every few frames and its peak
// kept; a sample past its bound names the pool and ends the child as failed.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

class SoakPoolWatch {
public:
    struct Pool {
        std::string_view name;
        std::size_t bound;
        std::size_t peak = 0;
    };
    // The bounds stand a few times above what a warm game of the five full towers holds
    // (about 100 routine frames, three tween pages, 22,000 physics blocks, 5 racers), so
    // only growth trips them.
    // Routine frames held by the frame pool (in use and spare).
    static constexpr std::size_t kRoutineFrames = 1024;
    // Pages of the tween service's slots (128 tweens a page).
    static constexpr std::size_t kTweenPages = 16;
    // Physics library blocks in use and waiting for reuse (the pool is bypassed under
    // the address checker, where this stays 0).
    static constexpr std::size_t kPhysicsBlocks = 98304;
    // Racers in the scene's enemy pool.
    static constexpr std::size_t kEnemyPool = 16;
    // Popup panels open at once: an offer and the prompt standing in front of it.
    static constexpr std::size_t kOpenPopups = 2;

    // Samples every pool; empty when all are within their bounds, else the first one
    // past its bound, with its size.
    std::string Sample(engine::Engine& engine);
    const std::array<Pool, 5>& pools() const { return pools_; }

private:
    std::array<Pool, 5> pools_{{{"routine frame pool", kRoutineFrames},
                                {"tween pages", kTweenPages},
                                {"physics block pool", kPhysicsBlocks},
                                {"enemy pool", kEnemyPool},
                                {"open popups", kOpenPopups}}};
};
