/*
 * Drives an engine tick by tick and keeps a copy of what it logs. The constructor points the log
 * and preference facades at this world, and the destructor ends the engine before undoing the log
 * setup. The waiting helpers tick whole frames until one of the engine's clocks reaches a target,
 * so they can overshoot it.
 */
#include "engine/testing/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine::testing {

TestWorld::TestWorld(TestWorldOptions options) {
    EngineConfig config;
    config.headless = true;
    config.frameLength = options.frameLength;
    config.seed = options.seed;
    Logger::SetEnabled(true);
    Logger::SetStderr(!options.quietLog);
    sinkId_ = Logger::AddSink([this](LogLevel, std::string_view line) { logLines_.emplace_back(line); });
    engine_ = std::make_unique<Engine>(config);
    Prefs::SetStore(&prefs_);
}

TestWorld::~TestWorld() {
    // The engine takes its services and its hold on the store with it.
    engine_.reset();
    // Removed after the engine, so lines logged during its shutdown still arrive, and before the
    // members go, because the sink captures this.
    Logger::RemoveSink(sinkId_);
    Logger::SetStderr(true);
    Logger::SetEnabled(true);
}

void TestWorld::Frames(int count) { engine_->RunFrames(count); }

void TestWorld::Seconds(float seconds) {
    // The microsecond of slack keeps a rounding error from costing an extra frame. The guard ends
    // the loop after a million ticks if the clock stands still.
    const double until = engine_->time().time + seconds - 1e-6;
    int guard = 0;
    while (engine_->time().time < until && guard++ < 1000000) engine_->Tick();
}

void TestWorld::RealSeconds(float seconds) {
    const double until = engine_->time().unscaledTime + seconds - 1e-6;
    int guard = 0;
    while (engine_->time().unscaledTime < until && guard++ < 1000000) engine_->Tick();
}

void TestWorld::PhysicsSteps(int count) {
    const double until = engine_->time().fixedTime + count * engine_->time().fixedDeltaTime - 1e-6;
    int guard = 0;
    while (engine_->time().fixedTime < until && guard++ < 1000000) engine_->Tick();
}

bool TestWorld::Logged(std::string_view fragment) const {
    for (const auto& l : logLines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine::testing
