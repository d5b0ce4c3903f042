// One engine frame under a typical load: 1,000 objects with a component updating,
// 1,000 routines waiting, 1,000 tweens playing forever and 100 delayed calls pending
// far ahead (re-armed whenever one fires). Reports the time per frame and, counted by
// the global allocator, the allocations per frame in steady state, which should be 0.
// The partial runs add one kind of load at a time to the updating objects, to tell
// which part allocates if the full frame does.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenService.h"

namespace {

using namespace engine;

constexpr int kObjects = 1000;
constexpr int kRoutines = 1000;
constexpr int kTweens = 1000;
constexpr int kDelayedCalls = 100;
constexpr int kWarmUpFrames = 240;  // every routine and delayed-call slot used at least once

enum Load : int {
    kUpdates = 0,
    kRoutinesLoad = 1,
    kTweensLoad = 2,
    kDelayedLoad = 4,
    kFull = kRoutinesLoad | kTweensLoad | kDelayedLoad,
};

struct Busy : Component {
    float clock = 0.0f;
    int wakes = 0;
    int alarms = 0;

    void Update() override { clock += Time::deltaTime(); }

    Routine Every(float seconds) {
        for (;;) {
            co_await Wait(seconds);
            ++wakes;
        }
    }
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            ++wakes;
        }
    }
    void Arm(float seconds) {
        Invoke("Alarm", seconds, [this, seconds] {
            ++alarms;
            Arm(seconds);
        });
    }
};

struct Scene {
    testing::TestWorld world;
    std::vector<Busy*> hosts;

    explicit Scene(int load) {
        hosts.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i)
            hosts.push_back(world.Create("busy").AddComponent<Busy>());
        if (load & kRoutinesLoad)
            for (int i = 0; i < kRoutines; ++i) {
                Busy* h = hosts[i % kObjects];
                // Half wake every frame, half on the game clock at staggered intervals.
                h->StartRoutine(i % 2 ? h->EveryFrame() : h->Every(0.05f + 0.01f * (i % 20)));
            }
        if (load & kTweensLoad) {
            auto& tweens = world.engine().GetSubsystem<TweenService>();
            for (int i = 0; i < kTweens; ++i) {
                Busy* h = hosts[i % kObjects];
                Transform& tr = h->transform();
                const float length = 0.5f + 0.1f * (i % 10);
                switch (i % 4) {
                    case 0:
                        tweens.MoveLocalTo(tr, {0, 2, 0}, length)
                            .WithLoops(kInfiniteLoops, LoopMode::Yoyo);
                        break;
                    case 1:
                        tweens.RotateLocalTo(tr, Vector3(0, 180, 0), length)
                            .WithLoops(kInfiniteLoops);
                        break;
                    case 2:
                        tweens.ScaleTo(tr, {2, 2, 2}, length)
                            .WithEase(Ease::InOutSine)
                            .WithLoops(kInfiniteLoops, LoopMode::Yoyo);
                        break;
                    default:
                        tweens.FloatTo(&h->gameObject(), &h->clock, 10.0f, length)
                            .WithLoops(kInfiniteLoops)
                            .OnUpdate([h] { ++h->wakes; });
                        break;
                }
            }
        }
        if (load & kDelayedLoad)
            for (int i = 0; i < kDelayedCalls; ++i)
                hosts[i * (kObjects / kDelayedCalls)]->Arm(1000.0f + i);
        world.Frames(kWarmUpFrames);
    }
};

void BM_Frame(benchmark::State& state, int load) {
    Scene scene(load);
    Engine& engine = scene.world.engine();
    const long long before = AllocationCounter::Count();
    for (auto _ : state) engine.Tick();
    const long long allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    benchmark::DoNotOptimize(scene.hosts.front()->clock);
}

BENCHMARK_CAPTURE(BM_Frame, full, kFull)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, updates_only, kUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, updates_and_routines, kUpdates | kRoutinesLoad)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, updates_and_tweens, kUpdates | kTweensLoad)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, updates_and_delayed_calls, kUpdates | kDelayedLoad)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
