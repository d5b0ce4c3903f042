#pragma once
// A fresh engine for one test or benchmark: headless, fixed frame length, fixed
// seed, in-memory preference store (the Prefs facade's while the engine is current), no log noise
// unless asked. Helpers advance frames, game seconds and physics steps.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace engine::testing {

struct TestWorldOptions {
    float frameLength = 1.0f / 60.0f;
    std::uint64_t seed = 12345;
    bool quietLog = true;
};

class TestWorld {
public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();

    Engine& engine() { return *engine_; }
    // The in-memory preference store the game's saved state goes to during the test.
    MemoryPrefStore& prefs() { return prefs_; }
    const Engine& engine() const { return *engine_; }
    const TimeState& time() const { return engine_->time(); }

    Object& Create(std::string name, Transform* parent = nullptr) { return engine_->CreateObject(std::move(name), parent); }

    void Frames(int count);
    // Runs whole frames until at least `seconds` of game clock have passed.
    void Seconds(float seconds);
    // Runs whole frames until at least `seconds` of unscaled clock have passed.
    void RealSeconds(float seconds);
    // Runs frames until `count` more physics steps have happened (time scale must be above 0).
    void PhysicsSteps(int count);
    // Runs frames until the predicate holds or the frame budget is spent; returns whether it held.
    template <class Predicate>
    bool FramesUntil(Predicate predicate, int budget = 600) {
        for (int i = 0; i < budget; ++i) {
            if (predicate()) return true;
            engine_->Tick();
        }
        return predicate();
    }

    // Lines logged since the world was made (or since ClearLog).
    const std::vector<std::string>& logLines() const { return logLines_; }
    bool Logged(std::string_view fragment) const;
    void ClearLog() { logLines_.clear(); }

private:
    MemoryPrefStore prefs_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::string> logLines_;
    int sinkId_ = 0;
};

}  // namespace engine::testing
