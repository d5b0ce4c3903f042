// A game frame of tower 1 with the player on the autopilot, five racers running and the
// tower's police patrolling: its median cost; every physics and navigation query the frame
// issued (rays, batched rays, sphere overlaps, controller sweeps and overlaps, navigation
// paths, nearest points and surface moves, physics steps), recorded and asked again
// straight of the libraries right after it in the same run, and their median; the ratio
// frame / raw; heap allocations per frame in steady state. The raw side is measured twice:
// `raw_static_world_median_us` steps a world of the still boxes only (the figure reported
// before); `raw_queries_median_us` also places and steps the bodies, moving colliders,
// triggers and controllers' capsules each step found, as a program on the library would,
// and is what `ratio` uses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_MapController.h"
#include "bench/AllocationCounter.h"
#include "bench/FrameTimes.h"
#include "bench/RawFrameReplay.h"
#include "bench/TowerOneGame.h"
#include "engine/core/Object.h"
#include "engine/core/QueryLog.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using bench::Clock;

// Long enough after the hand-over for the first zone to have placed all five racers.
constexpr double kWarmUpSeconds = 20.0;
constexpr int kMeasuredFrames = 3000;
// More queries than any one frame asks, so recording never grows a list.
constexpr std::size_t kLogRoom = 4096;

using bench::Median;
using bench::Micros;

int ActiveRacers() {
    int n = 0;
    if (S_MapController* map = S_MapController::Ins)
        for (const S_AiController* ai : map->aiControllers) n += ai && ai->gameObject().activeInHierarchy();
    return n;
}

class Recording {
public:
    explicit Recording(engine::Engine& engine)
        : physics_(engine.GetSubsystem<engine::PhysicsWorld>()), nav_(engine.GetSubsystem<engine::Navigation>().mesh()) {
        log.Reserve(kLogRoom);
    }
    void Start() {
        log.Clear();
        physics_.SetQueryLog(&log);
        if (nav_) nav_->queryLog = &log;
    }
    void Stop() {
        physics_.SetQueryLog(nullptr);
        if (nav_) nav_->queryLog = nullptr;
    }
    engine::QueryLog log;

private:
    engine::PhysicsWorld& physics_;
    engine::NavMesh* nav_;
};

struct Tally {
    double rays = 0, batched = 0, spheres = 0, sweeps = 0, overlaps = 0, nav = 0, steps = 0, movers = 0;
    void Add(const engine::QueryLog& log) {
        for (const auto& r : log.rays) (r.batched ? batched : rays) += 1;
        spheres += static_cast<double>(log.spheres.size());
        for (const auto& c : log.capsules) (c.sweep ? sweeps : overlaps) += 1;
        nav += static_cast<double>(log.nav.size());
        steps += static_cast<double>(log.steps.size());
        movers += static_cast<double>(log.movers.size());
    }
};

void BM_GameFrameTowerOneWithEnemies(benchmark::State& state) {
    bench::TowerOneGame game(kWarmUpSeconds);
    Recording recording(*game.engine);
    bench::RawFrameReplay stillWorld(*game.engine);
    // The log learns the scene's filters for still pieces once attached.
    recording.Start();
    recording.Stop();
    bench::RawFrameReplay raw(*game.engine, &recording.log.still);
    std::vector<double> frames, replays, stillReplays;
    frames.reserve(kMeasuredFrames);
    replays.reserve(kMeasuredFrames);
    stillReplays.reserve(kMeasuredFrames);
    Tally tally;
    long long allocations = 0;
    int allocatingFrames = 0;
    for (auto _ : state) {
        recording.Start();
        const long long before = AllocationCounter::Count();
        const auto t0 = Clock::now();
        game.engine->Tick();
        const auto t1 = Clock::now();
        const long long made = AllocationCounter::Count() - before;
        allocations += made;
        allocatingFrames += made > 0;
        recording.Stop();
        stillWorld.Replay(recording.log);
        const auto t2 = Clock::now();
        raw.Replay(recording.log);
        const auto t3 = Clock::now();
        if (frames.size() < frames.capacity()) {
            frames.push_back(Micros(t0, t1));
            stillReplays.push_back(Micros(t1, t2));
            replays.push_back(Micros(t2, t3));
        }
        tally.Add(recording.log);
    }
    const double frame = Median(frames);
    const double queries = Median(replays);
    const double n = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["frame_median_us"] = frame;
    state.counters["raw_queries_median_us"] = queries;
    state.counters["raw_static_world_median_us"] = Median(stillReplays);
    state.counters["movers_per_step"] = tally.movers / std::max(1.0, tally.steps);
    state.counters["ratio"] = queries > 0.0 ? frame / queries : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    // Frames that allocated at all: events (a checkpoint's analytics line, an ad's revenue
    // report), not the steady frame.
    state.counters["allocating_frames"] = allocatingFrames;
    state.counters["racers_active"] = ActiveRacers();
    state.counters["rays"] = tally.rays / n;
    state.counters["batched_rays"] = tally.batched / n;
    state.counters["spheres"] = tally.spheres / n;
    state.counters["sweeps"] = tally.sweeps / n;
    state.counters["overlaps"] = tally.overlaps / n;
    state.counters["nav_queries"] = tally.nav / n;
    state.counters["steps"] = tally.steps / n;
}

BENCHMARK(BM_GameFrameTowerOneWithEnemies)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
