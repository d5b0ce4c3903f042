// The game scene of tower 1 with the player running (the autopilot at the controls):
// time and heap allocations per frame in steady state, which should be 0; and a whole
// headless climb of tower 1 as `fivetowers sim` runs it, in game seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Scenes/autopilot/Autopilot.h"
#include "Scenes/autopilot/SimRun.h"
#include "Scenes/game/GameContent.h"
#include "Scenes/game/GameSceneRefs.h"
#include "Scenes/game/GameScenes.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_LoadingUi.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"

namespace {

// Boot, hand-over and the first stretch of the climb, so pools, buffers and the
// physics broadphase have settled before counting.
constexpr double kHandOverLimit = 60.0;
constexpr double kWarmUpSeconds = 10.0;
constexpr int kMeasuredFrames = 3000;  // 50 s of game time, the player on the move

std::filesystem::path ScratchDirectory(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    return dir;
}

struct GameWorld {
    engine::MemoryPrefStore prefs;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<Autopilot> pilot;

    GameWorld() {
        engine::Logger::SetStderr(false);
        engine::Prefs::SetStore(&prefs);
        S_SavePref::SetIdMap(0);
        engine = std::make_unique<engine::Engine>();
        GameSceneOptions options;
        options.dataDirectory = ScratchDirectory("fivetowers-bench");
        RegisterGameScenes(*engine, options);
        engine->LoadScene(0);
        while (!(S_LoadingUi::Ins && S_LoadingUi::Ins->isLoaded) && engine->time().time < kHandOverLimit)
            engine->Tick();
        auto* refs = engine->FindObjectOfType<GameSceneRefs>();
        if (refs) {
            pilot = std::make_unique<Autopilot>(*engine, AutopilotRig::FromPlayer(refs->player, S_GameManager::Instance()),
                                                Autopilot::LegsOf(refs->content->towers.front()));
            pilot->Begin(0);
        }
        const double until = engine->time().time + kWarmUpSeconds;
        while (engine->time().time < until) engine->Tick();
    }
    ~GameWorld() {
        pilot.reset();
        EndGameScenes();
        engine.reset();
        engine::Prefs::SetStore(nullptr);
        engine::Logger::SetStderr(true);
    }
};

void BM_GameFrameTowerOne(benchmark::State& state) {
    GameWorld world;
    const long long before = AllocationCounter::Count();
    for (auto _ : state) world.engine->Tick();
    const long long allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["autopilot_driving"] = world.pilot && world.pilot->status() == Autopilot::Status::Driving;
}

void BM_SimTowerOne(benchmark::State& state) {
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        engine::MemoryPrefStore prefs;
        engine::Logger::SetStderr(false);
        engine::Prefs::SetStore(&prefs);
        SimOptions o;
        o.tower = 1;
        o.scenes.dataDirectory = ScratchDirectory("fivetowers-bench-sim");
        const auto start = std::chrono::steady_clock::now();
        const SimResult r = SimRun(o).Run();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += r.gameTime;
        state.counters["reached_goal"] = r.reachedGoal;
        engine::Prefs::SetStore(nullptr);
        engine::Logger::SetStderr(true);
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / std::max(1e-9, wallSeconds);
}

BENCHMARK(BM_GameFrameTowerOne)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimTowerOne)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
