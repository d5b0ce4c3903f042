// Enemies on a course: one frame with the player, five racers running and two police
// officers patrolling, against the physics and navigation queries those enemies issue,
// replayed raw in the same run after every frame; their medians, ratio (frame / raw) and
// allocations per frame in steady state. Also the racers' five-probe batch against the
// same five rays cast one at a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "Scenes/GameLayers.h"
#include "Scenes/PlayerPrefab.h"
#include "Scenes/prefabs/PolicePrefab.h"
#include "Scenes/prefabs/RacerPrefab.h"
#include "Scripts/Enemy/S_AiController.h"
#include "Scripts/Enemy/S_AutoMoveAi.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/S_ConstName.h"
#include "bench/AllocationCounter.h"
#include "bench/FrameTimes.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/TestWorld.h"

namespace {

using engine::Vector3;
using bench::Clock;

constexpr int kRacers = 5;
constexpr int kOfficers = 2;
constexpr float kTrackLength = 2000.0f;  // longer than the runners get in a run (10 units a second)
constexpr float kYard = 60.0f;
// The yard spans x from -230 to -170 and the course ends at x = -50, so 120 units of empty space
// keep the patrol and the runners apart.
constexpr float kYardX = -200.0f;
constexpr int kWarmUpFrames = 600;
constexpr float kSightRadius = 8.0f;
constexpr int kMaxSightHits = 16;
constexpr int kPathCorners = 32;

struct EnemyCourse {
    engine::testing::TestWorld world;
    // Bound from world, so it has to stay declared after it: members are initialised in
    // declaration order.
    engine::Engine& engine = world.engine();
    PlayerPrefab player;
    std::vector<RacerParts> racers;
    std::vector<PoliceParts> officers;
    std::vector<engine::MeshRenderer*> areas;

    // The order matters: the ground comes first, then the player, then the navigation bake over
    // that ground, and the enemies only once there is a mesh to find paths on. The warm-up frames
    // come last, so measuring starts with everybody already in motion.
    EnemyCourse() {
        GameLayers::Define();
        engine.BeginBatch();
        engine::Object& root = engine.CreateObject(S_ConstName::MainScene);
        // Covers z from -20 to 1980 and x from -50 to 50. With its centre at -0.5 and a height of
        // 1 the top lies at y = 0, the height the player and enemies are placed at.
        Box(Vector3(0.0f, -0.5f, kTrackLength * 0.5f - 20.0f), Vector3(100.0f, 1.0f, kTrackLength));
        Box(Vector3(kYardX, -0.5f, 0.0f), Vector3(kYard, 1.0f, kYard));
        // Centred at x = -220 and -180 and 15 wide, both areas stay inside the yard. They get a
        // renderer but no collider here, and they are not put on the Ground layer.
        for (float x : {-20.0f, 20.0f}) {
            engine::Object& a = engine.CreateObject("PatrolArea");
            a.transform().SetPosition(Vector3(kYardX + x, 0.5f, 0.0f));
            a.transform().SetLocalScale(Vector3(15.0f, 1.0f, 15.0f));
            areas.push_back(a.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube));
        }
        S_GameManager* hub = S_GameManager::Instance();
        hub->SetPlayerAbleToMove(true);
        PlayerPrefabOptions options;
        // 15 units beside the outermost racer lane at x = 30, and still 5 units inside the edge of
        // the ground.
        options.position = Vector3(45.0f, 0.0f, -10.0f);
        options.mainScene = &root.transform();
        player = PlayerPrefab::Build(engine, options);
        player.WireHub(*hub);
        engine.EndBatch();
        world.Frames(1);
        engine.GetSubsystem<engine::Navigation>().BakeScene(engine::Layers::Bit(GameLayers::Ground));
        AddEnemies();
        world.Frames(kWarmUpFrames);
    }

    void Box(const Vector3& at, const Vector3& size) {
        engine::Object& o = engine.CreateObject("Ground");
        o.SetLayer(GameLayers::Ground);
        o.transform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>()->SetSize(size);
    }

    void AddEnemies() {
        engine.BeginBatch();
        for (int i = 0; i < kRacers; ++i) {
            racers.push_back(RacerPrefab::Build(engine));
            // Racers stay inactive until all of them are built; they are placed and set going one
            // by one after the batch has ended.
            racers.back().root->SetActive(false);
        }
        for (int i = 0; i < kOfficers; ++i) {
            PoliceOptions o;
            o.position = Vector3(kYardX, 0.0f, static_cast<float>(i * 4));
            o.patrolAreas.assign(areas.begin(), areas.end());
            o.targetMask = engine::Layers::Bit(GameLayers::Player);
            o.obstructionMask = engine::Layers::Bit(GameLayers::Ground);
            officers.push_back(PolicePrefab::Build(engine, o));
        }
        engine.EndBatch();
        // One zone object serves all the racers: it is moved to the next lane before each
        // initEnemy call, at x = -30, -15, 0, 15 and 30.
        engine::Object& zone = engine.CreateObject("Zone");
        for (int i = 0; i < kRacers; ++i) {
            // Lanes 15 apart: the placement's scatter never brings two within a slap.
            zone.transform().SetPosition(Vector3(-30.0f + 15.0f * static_cast<float>(i), 0.0f, 0.0f));
            racers[static_cast<std::size_t>(i)].controller->initEnemy(zone.transform(), MC_InforPoin{},
                                                                     engine::Quaternion(), 0.0f, true);
            racers[static_cast<std::size_t>(i)].controller->ChangeAutoMove(Vector3(0.0f), nullptr);
        }
    }

    // What the enemies ask of physics and navigation in one physics step, asked directly.
    void RawQueries() {
        // Fixed arrays on the stack, so the replay needs no heap for its results. Each racer
        // overwrites the hits of the one before.
        std::array<engine::RaycastHit, S_AutoMoveAi::kProbeCount> hits{};
        for (const RacerParts& r : racers) engine::Physics::RaycastBatch(r.runner->probes(), hits);
        std::array<engine::Collider*, kMaxSightHits> seen{};
        std::array<Vector3, kPathCorners> corners{};
        auto& navigation = engine.GetSubsystem<engine::Navigation>();
        for (const PoliceParts& p : officers) {
            const Vector3 at = p.root->transform().position();
            // While the officers stay in the yard and the player on the course, this sphere of
            // radius 8 cannot reach the player, so it measures a look that finds nobody.
            engine::Physics::OverlapSphere(at, kSightRadius, seen, engine::Layers::Bit(GameLayers::Player));
            engine::NavPathInfo info;
            // Searches from where the officer stands now to its agent's current destination, one
            // full path per officer on every call.
            navigation.FindPath(at, p.agent->destination(), corners, info);
        }
        // Makes the hits count as used, so that the compiler cannot drop the casts.
        benchmark::DoNotOptimize(hits);
    }
};

using bench::Median;
using bench::Micros;

void BM_EnemyCourseFrame(benchmark::State& state) {
    EnemyCourse course;
    std::vector<double> frames, raw;
    // Room for 65,536 samples up front, so storing one never allocates or copies the list inside
    // the loop.
    frames.reserve(1 << 16);
    raw.reserve(1 << 16);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = AllocationCounter::Count();
        const auto t0 = Clock::now();
        course.engine.Tick();
        const auto t1 = Clock::now();
        // Read before the raw queries run, so whatever they allocate is not charged to the frame.
        allocations += AllocationCounter::Count() - before;
        course.RawQueries();
        const auto t2 = Clock::now();
        // Once the lists are full, further samples are dropped rather than letting them grow; the
        // allocation count still covers every iteration.
        if (frames.size() < frames.capacity()) {
            frames.push_back(Micros(t0, t1));
            raw.push_back(Micros(t1, t2));
        }
    }
    // Median reorders its list, so afterwards frames[i] and raw[i] no longer belong to the same
    // iteration. The ratio is therefore one median over the other, not a median of per-frame
    // ratios.
    const double frame = Median(frames);
    const double queries = Median(raw);
    state.counters["frame_median_us"] = frame;
    state.counters["raw_queries_median_us"] = queries;
    state.counters["ratio"] = queries > 0.0 ? frame / queries : 0.0;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    // Shows whether the load lasted: a value below kRacers means that some racers had stopped by
    // the end, and the later frames may have been lighter.
    int running = 0;
    for (const RacerParts& r : course.racers) running += r.runner->isMove ? 1 : 0;
    state.counters["racers_running"] = running;


}

// The five probes of one racer standing on the course: one batch, or five single casts.
void BM_RacerProbes(benchmark::State& state, bool batched) {
    // The library may call this function several times while it looks for an iteration count; each
    // call builds and warms up a fresh course, outside the timed loop.
    EnemyCourse course;
    // The world is not ticked in the loop, so each iteration casts from the same standing scene.
    const auto& probes = course.racers.front().runner->probes();
    std::array<engine::RaycastHit, S_AutoMoveAi::kProbeCount> hits{};
    for (auto _ : state) {
        if (batched) {
            engine::Physics::RaycastBatch(probes, hits);
        } else {
            // One iteration covers all five rays, as in the batch, so the two reported times
            // compare directly.
            for (std::size_t i = 0; i < probes.size(); ++i)
                engine::Physics::Raycast(probes[i].from, probes[i].direction, hits[i], probes[i].distance,
                                         probes[i].layerMask);
        }
        benchmark::DoNotOptimize(hits);
    }
}

// The time the library prints covers the tick and the raw replay together; the frame alone is in
// frame_median_us. The fixed count also bounds how far the racers run.
BENCHMARK(BM_EnemyCourseFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_CAPTURE(BM_RacerProbes, batch_of_five, true)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_RacerProbes, five_single_rays, false)->Unit(benchmark::kNanosecond);

}  // namespace
