// The police navigation mesh baked at game-scene load: Gust tower's ground boxes, as the
// scene hands them over.
#include <benchmark/benchmark.h>

#include "Scenes/towers/TowerFile.h"
#include "Scenes/towers/TowerNavBake.h"
#include "engine/core/ContentPath.h"
#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavMeshBaker.h"

namespace {

// Loading the tower and gathering its ground happen before the timed loop, so the time covers the
// bake alone. A tower that fails to load skips the benchmark with an error.
void BM_TowerNavBakeGust(benchmark::State& state) {
    TowerIssues issues;
    const std::optional<TowerData> tower = TowerFile::LoadTower(engine::ContentPath("towers/tower1.json"), issues);
    if (!tower) {
        state.SkipWithError("tower1.json does not load");
        return;
    }
    engine::NavInputGeometry geometry;
    TowerNavBake::AddGround(*tower, geometry);
    engine::NavBakeReport report;
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMeshBaker::Bake(geometry, {}, &report));
    // Read after the loop, from the report that the bakes filled in.
    state.counters["triangles"] = report.inputTriangles;
    state.counters["polygons"] = report.polygons;
}
// Wall-clock time over exactly five bakes.
BENCHMARK(BM_TowerNavBakeGust)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
