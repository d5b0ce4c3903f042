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
#include "bench/TowerOneGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "platform/analytics/AnalyticsStandIn.h"
#include "platform/attribution/AttributionStandIn.h"

namespace {

// Boot, hand-over and the first stretch of the climb, so pools, buffers and the
// physics broadphase have settled before counting.
constexpr double kWarmUpSeconds = 10.0;
constexpr int kMeasuredFrames = 3000;  // 50 s of game time, the player on the move

std::filesystem::path ScratchDirectory(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_GameFrameTowerOne(benchmark::State& state) {
    bench::TowerOneGame world(kWarmUpSeconds);
    const long long before = AllocationCounter::Count();
    long long quietFrames = 0, quietAllocations = 0;
    for (auto _ : state) {
        const long long marks = bench::EventMarks(world.prefs);
        const long long frameStart = AllocationCounter::Count();
        world.engine->Tick();
        const long long made = AllocationCounter::Count() - frameStart;
        if (bench::EventMarks(world.prefs) == marks) {
            ++quietFrames;
            quietAllocations += made;
        }
    }
    const long long allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    // Frames without a checkpoint, an analytics or attribution line or a preference write.
    state.counters["allocs_per_quiet_frame"] =
        static_cast<double>(quietAllocations) / static_cast<double>(std::max(1LL, quietFrames));
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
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
