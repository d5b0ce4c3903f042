// The real player prefab on the scenario tests' course, with a tower of 2,000 boxes
// beside it, driven by a scripted thumb for 10,000 frames: runs a square from home (the
// camera dragged one way and back now and then), jumps every 90 frames, and stands
// still between laps, as a player does. Everything the run does is counted, from its first
// frame: allocs_per_frame, frames_allocating and max_allocs_in_a_frame over the whole
// run, and the frame time (frame_median_us, frame_mean_us).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/TowerBoxes.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "scenario/player/PlayerCourse.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 10000;
constexpr int kLap = 320;          // four legs of 50 frames, then 120 standing still
constexpr int kLeg = 50;
constexpr int kJumpEvery = 90;
constexpr int kDragEvery = 960;    // a drag one way, a lap later the same drag back
constexpr int kDragFrames = 20;
constexpr float kDragPixels = 120.0f;
constexpr float kStartX = 10.0f;
constexpr float kStartZ = 20.0f;
const Vector3 kTowerAt{-300.0f, 0.0f, 0.0f};
const Vector2 kStickCentre{400.0f, 400.0f};
const Vector2 kDragStart{1300.0f, 600.0f};
constexpr float kStickReach = 100.0f;
enum Finger { kStick = 0, kCamera = 1, kControl = 2 };

// What the fingers do at frame `f` of the run.
void Script(course::PlayerCourse& c, int f) {
    InputSystem& input = c.input;
    const int inLap = f % kLap;
    const int leg = inLap / kLeg;
    static constexpr Vector2 kLegs[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    // Each lap starts back home (the camera turning with the body bends the square).
    if (inLap == 0) c.player.playerMove->Teleport(Vector3(kStartX, 0.0f, kStartZ));
    if (inLap == 0) input.Finger(kStick, FingerAction::Down, kStickCentre);
    if (leg < 4) input.Finger(kStick, FingerAction::Move, kStickCentre + kLegs[leg] * kStickReach);
    if (inLap == 4 * kLeg) input.Finger(kStick, FingerAction::Up, kStickCentre);

    const Vector2 jump = c.player.jumpButton->GetComponent<RectTransform>()->screenRect().center();
    if (f % kJumpEvery == kJumpEvery / 2) input.Finger(kControl, FingerAction::Down, jump);
    if (f % kJumpEvery == kJumpEvery / 2 + 1) input.Finger(kControl, FingerAction::Up, jump);

    const int inDrag = f % (kDragEvery / 2);
    const float way = (f / (kDragEvery / 2)) % 2 == 0 ? 1.0f : -1.0f;
    const Vector2 step(way * kDragPixels / kDragFrames, 0.0f);
    if (inDrag == 0) input.Finger(kCamera, FingerAction::Down, kDragStart);
    if (inDrag > 0 && inDrag <= kDragFrames)
        input.Finger(kCamera, FingerAction::Move, kDragStart + step * static_cast<float>(inDrag));
    if (inDrag == kDragFrames + 1)
        input.Finger(kCamera, FingerAction::Up, kDragStart + step * static_cast<float>(kDragFrames));
}

void BM_PlayerRun(benchmark::State& state) {
    course::PlayerCourse c(kStartX, 0.0f, kStartZ);
    bench::TowerShape tower;
    tower.origin = kTowerAt;
    tower.ledges = 2000 - 2 - tower.walls - tower.triggers;
    bench::BuildTower(c.world, tower);
    c.world.Frames(3);  // the tower goes into physics
    std::vector<double> frameMicros(kFrames);
    long long worst = 0, allocatingFrames = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = AllocationCounter::Count();
        for (int f = 0; f < kFrames; ++f) {
            Script(c, f);
            const long long frameBefore = AllocationCounter::Count();
            const Clock::time_point t0 = Clock::now();
            c.engine.Tick();
            frameMicros[f] = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            const long long made = AllocationCounter::Count() - frameBefore;
            worst = std::max(worst, made);
            allocatingFrames += made > 0;
        }
        allocations = AllocationCounter::Count() - before;
    }
    double total = 0.0;
    for (double m : frameMicros) total += m;
    std::nth_element(frameMicros.begin(), frameMicros.begin() + kFrames / 2, frameMicros.end());
    state.counters["frame_median_us"] = frameMicros[kFrames / 2];
    state.counters["frame_mean_us"] = total / kFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kFrames;
    state.counters["frames_allocating"] = static_cast<double>(allocatingFrames);
    state.counters["max_allocs_in_a_frame"] = static_cast<double>(worst);
    const Vector3 end = c.Feet();
    state.counters["end_x"] = end.x;
    state.counters["end_z"] = end.z;
}
// One run of the whole script per repetition: ask for --benchmark_repetitions for medians.
BENCHMARK(BM_PlayerRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
