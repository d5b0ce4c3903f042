#pragma once
// The game scene of tower 1 booted headless, handed over to play and driven by the
// autopilot for a warm-up stretch, for the game-frame benchmarks; with a preference
// store that counts writes, to tell frames with a game event from quiet ones.
#include <memory>

#include "Scenes/autopilot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace bench {

// The memory store, counting writes: a frame that wrote a preference had a game event.
class CountingPrefStore final : public engine::PrefStore {
public:
    long long writes = 0;

    std::int32_t GetInt(std::string_view k, std::int32_t d) override { return store.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) override { return store.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) override { return store.GetString(k, d); }
    bool SetInt(std::string_view k, std::int32_t v) override { return ++writes, store.SetInt(k, v); }
    bool SetFloat(std::string_view k, float v) override { return ++writes, store.SetFloat(k, v); }
    bool SetString(std::string_view k, std::string_view v) override { return ++writes, store.SetString(k, v); }
    bool HasKey(std::string_view k) override { return store.HasKey(k); }
    bool DeleteKey(std::string_view k) override { return ++writes, store.DeleteKey(k); }
    bool DeleteAll() override { return ++writes, store.DeleteAll(); }
    bool Save() override { return store.Save(); }
    std::vector<engine::PrefEntry> Entries() override { return store.Entries(); }

private:
    engine::MemoryPrefStore store;
};

// Everything a game event leaves behind, to tell the frames that had one from quiet ones.
long long EventMarks(const CountingPrefStore& prefs);

struct TowerOneGame {
    CountingPrefStore prefs;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<Autopilot> pilot;

    // Plays `warmUpSeconds` of the climb after the hand-over.
    explicit TowerOneGame(double warmUpSeconds);
    ~TowerOneGame();
};

}  // namespace bench
