// Physics on a course the size of a tower: 2,000 colliders (a 300-unit core, a
// spiral of 1,940 ledges around it, 50 trigger volumes, the ground and a few walls).
//
// BM_PhysicsStep is one physics step as the game makes it: the player's controller
// moves, six racers each cast their batch of five probe rays, the player's ground probe
// overlaps a sphere, and the engine step runs. It reports the time per step and, from
// the global allocator, allocs_per_step in steady state (which should be 0).
// BM_Raycast* cast 1,000 rays of 2 to 40 units across the course, one by one or as one
// batch, and report the time per ray.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/TowerBoxes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/TestWorld.h"

namespace {

using namespace engine;

using bench::Spiral;

constexpr int kRacers = 6;
constexpr int kProbes = 5;
constexpr int kRays = 1000;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 300;

struct TowerCourse {
    explicit TowerCourse(testing::TestWorld& w) : world(w) {
        bench::BuildTower(w, {});
        player = &w.Create("Player");
        player->SetLayer(1);
        player->transform().SetPosition({30, 0, 0});
        controller = player->AddComponent<CharacterController>();
        controller->SetCenter({0, 1, 0});
        physics = &w.engine().GetSubsystem<PhysicsWorld>();
    }

    // The game's per-step physics work, then the engine step.
    void Step() {
        // The player runs a circle on the ground around the tower, gravity pressing down.
        angle += 0.01f;
        const Vector3 heading{std::cos(angle), 0, -std::sin(angle)};
        controller->Move(heading * (8.0f * kStep) + Vector3(0, -5.0f * kStep, 0));

        // Each racer's probes: climb, body, head, ground ahead, obstacle ahead.
        for (int r = 0; r < kRacers; ++r) {
            const float t = std::fmod(0.1f * r + angle * 0.01f, 1.0f);
            const Vector3 at = Spiral(t, 14.0f) + Vector3(0, 1.0f, 0);
            const Vector3 forward = Normalized(Spiral(t + 0.001f, 14.0f) - Spiral(t, 14.0f));
            const LayerMask ground = Layers::Bit(bench::kGroundLayer);
            probes[0] = {at + forward * 0.5f, forward, 1.0f, ground};
            probes[1] = {at, forward, 1.0f, ground};
            probes[2] = {at + Vector3(0, 1, 0), forward, 1.0f, ground};
            probes[3] = {at + forward * 0.5f, Normalized(forward + Vector3(0, -1, 0)), 3.0f,
                         ground};
            probes[4] = {at + forward * 0.5f, forward, 1.0f, ground};
            physics->RaycastBatch(probes, hits);
        }
        // The player's ground probe.
        const Vector3 feet = player->transform().position();
        physics->OverlapSphere(feet, 1.0f, overlap, Layers::Bit(bench::kGroundLayer));

        physics->Step(kStep);
    }

    testing::TestWorld& world;
    Object* player = nullptr;
    CharacterController* controller = nullptr;
    PhysicsWorld* physics = nullptr;
    float angle = 0.0f;
    std::array<RaycastCommand, kProbes> probes{};
    std::array<RaycastHit, kProbes> hits{};
    std::array<Collider*, 16> overlap{};
};

void BM_PhysicsStep(benchmark::State& state) {
    testing::TestWorld world;
    TowerCourse course(world);
    for (int i = 0; i < kWarmUpSteps; ++i) course.Step();
    const long long before = AllocationCounter::Count();
    for (auto _ : state) course.Step();
    state.counters["allocs_per_step"] = static_cast<double>(AllocationCounter::Count() - before) /
                                        static_cast<double>(state.iterations());
    state.counters["colliders"] = course.physics->colliderCount();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

std::vector<RaycastCommand> CourseRays() {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> share(0.0f, 1.0f), around(-1.0f, 1.0f),
        length(2.0f, 40.0f);
    std::vector<RaycastCommand> rays(kRays);
    for (RaycastCommand& r : rays) {
        r.from = Spiral(share(random), 10.0f + 15.0f * share(random)) + Vector3(0, 1.0f, 0);
        r.direction = Normalized(Vector3(around(random), around(random) * 0.5f, around(random)));
        r.distance = length(random);
        r.layerMask = kAllLayers;
    }
    return rays;
}

void ReportRays(benchmark::State& state, long long allocations) {
    state.counters["time_per_ray"] = benchmark::Counter(
        kRays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_ray"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kRays);
}

void BM_RaycastSingle(benchmark::State& state) {
    testing::TestWorld world;
    TowerCourse course(world);
    const std::vector<RaycastCommand> rays = CourseRays();
    for (int i = 0; i < kWarmUpSteps; ++i) course.physics->Step(kStep);
    RaycastHit hit;
    int hitCount = 0;
    const long long before = AllocationCounter::Count();
    for (auto _ : state)
        for (const RaycastCommand& r : rays)
            hitCount += course.physics->Raycast(r.from, r.direction, hit, r.distance, r.layerMask);
    ReportRays(state, AllocationCounter::Count() - before);
    state.counters["hits"] =
        static_cast<double>(hitCount) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastSingle)->Unit(benchmark::kMicrosecond);

void BM_RaycastBatch(benchmark::State& state) {
    testing::TestWorld world;
    TowerCourse course(world);
    const std::vector<RaycastCommand> rays = CourseRays();
    std::vector<RaycastHit> hits(rays.size());
    for (int i = 0; i < kWarmUpSteps; ++i) course.physics->Step(kStep);
    const long long before = AllocationCounter::Count();
    for (auto _ : state) {
        course.physics->RaycastBatch(rays, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    ReportRays(state, AllocationCounter::Count() - before);
}
BENCHMARK(BM_RaycastBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
