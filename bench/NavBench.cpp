// Navigation costs on a course shaped like a tower level: a plaza strewn with crates around
// a core with a stair spiralling 300 units up it, about 2,000 boxes in all.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/Navigation.h"
#include "engine/testing/TestWorld.h"

namespace {

using engine::Vector3;

constexpr int kStairSteps = 1200;
constexpr int kCrates = 800;
constexpr float kPlazaHalf = 60.0f;

// Translation times rotation, so a box turns about its own centre first and is then moved; the
// other order would swing it around the origin.
glm::mat4 Pose(Vector3 position, float yawDegrees) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees),
                       {0, 1, 0});
}

engine::NavInputGeometry TowerCourse() {
    engine::NavInputGeometry geometry;
    // Eight vertices and twelve triangles a box; the extra two boxes are the ground slab and the
    // core, giving 2,002 * 12 = 24,024 triangles at most.
    geometry.Reserve((kStairSteps + kCrates + 2) * 8, (kStairSteps + kCrates + 2) * 12);
    // One unit thick and centred at -0.5, so the walking surface lies at y = 0, the height the
    // path ends below use.
    geometry.AddBox(Pose({0, -0.5f, 0}, 0), {}, {kPlazaHalf * 2, 1, kPlazaHalf * 2});
    geometry.AddBox(Pose({0, 150, 0}, 0), {}, {10, 300, 10});
    // 24 steps a turn, 0.25 up each: 6 units a turn, fifty turns.
    for (int i = 0; i < kStairSteps; ++i) {
        const float yaw = 15.0f * static_cast<float>(i);
        const float a = glm::radians(yaw);
        // Six units long and centred 8 out, a step spans radius 5 to 11 and so starts at the
        // core's face. Neighbouring centres are about 2.1 apart, less than the 2.6 width, and the
        // 0.25 rise is less than the 0.4 thickness, so steps overlap there and leave no gap to
        // cross.
        const Vector3 at(std::sin(a) * 8.0f, 0.25f * static_cast<float>(i + 1), std::cos(a) * 8.0f);
        geometry.AddBox(Pose(at, yaw), {}, {2.6f, 0.4f, 6.0f});
    }
    // Crates on a jittered grid around the tower, kept off the stair's foot.
    std::uint32_t seed = 12345;
    // A fixed seed and wrapping 32-bit arithmetic give the same crates on each run. The top 24
    // bits divided by 2^24 fit a float exactly and stay below 1.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    int placed = 0;
    for (int gz = 0; gz < 40 && placed < kCrates; ++gz) {
        for (int gx = 0; gx < 40 && placed < kCrates; ++gx) {
            // The last row starts at -57 + 39 * 2.9 = 56.1 and jitter adds less than 1.2, which
            // keeps crates inside the plaza's edge at 60.
            const Vector3 at(-57.0f + gx * 2.9f + next() * 1.2f, 0.75f,
                             -57.0f + gz * 2.9f + next() * 1.2f);
            // The stair reaches out to 11, so 16 leaves a clear ring around it. Of the remaining
            // cells about 45% stay empty, which makes the lanes between crates.
            if (glm::length(Vector3(at.x, 0, at.z)) < 16.0f || next() < 0.45f) continue;
            geometry.AddBox(Pose(at, next() * 90.0f), {}, {1.5f, 1.5f, 1.5f});
            ++placed;
        }
    }
    return geometry;
}

// Baked on the first call and kept for the rest of the program, so the path and nearest-point
// benchmarks share one mesh. Callers fetch it before their timing loop to keep the bake out of the
// result.
engine::NavMesh& CourseMesh() {
    static std::unique_ptr<engine::NavMesh> mesh = [] {
        engine::Logger::SetEnabled(false);
        auto baked = engine::NavMeshBaker::Bake(TowerCourse());
        engine::Logger::SetEnabled(true);
        return baked;
    }();
    return *mesh;
}

void BM_NavBakeTowerCourse(benchmark::State& state) {
    const engine::NavInputGeometry geometry = TowerCourse();
    engine::NavMeshBuildSettings settings;
    // The benchmark argument is the thread count, 1 or 4, on the same geometry.
    settings.bakeThreads = static_cast<int>(state.range(0));
    engine::Logger::SetEnabled(false);
    engine::NavBakeReport report;
    for (auto _ : state) {
        auto mesh = engine::NavMeshBaker::Bake(geometry, settings, &report);
        benchmark::DoNotOptimize(mesh.get());
    }
    engine::Logger::SetEnabled(true);
    state.counters["boxes"] = static_cast<double>(geometry.TriangleCount() / 12);
    state.counters["triangles"] = report.inputTriangles;
    state.counters["polygons"] = report.polygons;
    state.counters["tiles"] = report.tiles;
}
// Wall-clock time, because the main thread's CPU time would miss work done on other bake threads.
BENCHMARK(BM_NavBakeTowerCourse)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void PathBench(benchmark::State& state, Vector3 from, Vector3 to) {
    engine::NavMesh& mesh = CourseMesh();
    std::array<Vector3, 256> corners{};
    engine::NavPathInfo info;
    engine::NavStatus status = engine::NavStatus::Failed;
    for (auto _ : state) {
        status = mesh.FindPath(from, to, corners, info);
        benchmark::DoNotOptimize(corners.data());
    }
    // Each iteration asks the same query, so the last status speaks for the run; a path that is
    // not Ok is reported as an error rather than as a time.
    if (status != engine::NavStatus::Ok) state.SkipWithError(engine::NavStatusName(status));
    state.counters["corners"] = info.cornerCount;
    state.counters["length"] = info.length;
}

// Corner to corner over the plaza, round the tower and through the crates.
void BM_NavPathAcrossCourse(benchmark::State& state) {
    PathBench(state, {-58, 0, -58}, {58, 0, 58});
}
BENCHMARK(BM_NavPathAcrossCourse)->Unit(benchmark::kMicrosecond);

// Three turns up the stair.
void BM_NavPathUpTheStair(benchmark::State& state) {
    // Steps 4 and 76 are 72 apart, three turns of 24. Their heights follow TowerCourse: 0.25 * 5 =
    // 1.25 and 0.25 * 77 = 19.25.
    const float a0 = glm::radians(15.0f * 4), a1 = glm::radians(15.0f * 76);
    PathBench(state, {std::sin(a0) * 8, 1.25f, std::cos(a0) * 8},
              {std::sin(a1) * 8, 19.25f, std::cos(a1) * 8});
}
BENCHMARK(BM_NavPathUpTheStair)->Unit(benchmark::kMicrosecond);

// A few units between crates, what a chasing police asks every step.
void BM_NavPathShort(benchmark::State& state) {
    PathBench(state, {30, 0, 30}, {33, 0, 32});
}
BENCHMARK(BM_NavPathShort)->Unit(benchmark::kMicrosecond);

void BM_NavNearestPoint(benchmark::State& state) {
    engine::NavMesh& mesh = CourseMesh();
    Vector3 onMesh;
    for (auto _ : state) {
        // The query starts one unit above the ground, so the answer has to be searched for off the
        // surface.
        benchmark::DoNotOptimize(mesh.FindNearestPoint({20.3f, 1.0f, -31.7f}, onMesh));
    }
}
BENCHMARK(BM_NavNearestPoint)->Unit(benchmark::kMicrosecond);

// One physics step of eight police walking back and forth across the plaza.
void BM_NavAgentsStep(benchmark::State& state) {
    engine::testing::TestWorld world;
    auto& navigation = world.engine().GetSubsystem<engine::Navigation>();
    navigation.SetMesh(engine::NavMeshBaker::Bake(TowerCourse()));
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<std::array<Vector3, 2>> ends;
    for (int i = 0; i < 8; ++i) {
        const float z = -50.0f + 13.0f * static_cast<float>(i);
        // Going from z to -z makes each straight line cross the origin, where the core stands, so
        // the agents must all steer round the tower.
        ends.push_back({Vector3(-50, 0, z), Vector3(50, 0, -z)});
        engine::Object& object = world.Create("police");
        object.transform().SetPosition(ends.back()[0]);
        auto* agent = object.AddComponent<engine::NavMeshAgent>();
        agent->speed = 6.0f;
        agent->SetDestination(ends.back()[1]);
        agents.push_back(agent);
    }
    // Index into ends of the point each agent is heading for; 1 matches the destination set above.
    std::vector<int> leg(agents.size(), 1);
    const float dt = world.engine().time().fixedDeltaTime;
    for (auto _ : state) {
        navigation.RunPhase(engine::FramePhase::PhysicsStep);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            // An agent still under way keeps its path; one within 0.01 of its goal is sent back to
            // the other end, so the load goes on however long the benchmark runs.
            if (agents[i]->remainingDistance() > 0.01f) continue;
            leg[i] = 1 - leg[i];
            agents[i]->SetDestination(ends[i][leg[i]]);
        }
    }
    state.counters["agents"] = static_cast<double>(agents.size());
    (void)dt;
}
BENCHMARK(BM_NavAgentsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
