// The windowed frame at 1280 x 720 on whatever GL the display offers (Mesa's software
// renderer under Xvfb here): the course with the player, its touch interface and the
// boot scene gone. Reports the time per frame (the engine's frame, drawing included,
// and GL finishing it), draw calls, material changes and the heap allocations per frame
// in steady state, which should be 0. Needs a display: run it under xvfb-run.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>

#include "app/play/PlaySession.h"
#include "engine/core/Engine.h"
#include "platform/ads/AdMediationStandIn.h"
#include "bench/AllocationCounter.h"
#include "engine/render/SceneRenderer.h"

namespace {

constexpr int kWarmUpFrames = 200;  // past the boot bar, everything drawn at least once
// Past the boot, the hand-over and the racers' first placements.
constexpr int kGameWarmUpFrames = 1500;

// A session at 1280 x 720 without sound, vsync or frame cap, opened; null (and the
// benchmark skipped) without a display.
std::unique_ptr<app::PlaySession> OpenSession(benchmark::State& state, bool course) {
    app::PlayOptions options;
    options.window.vsync = false;
    options.sound = false;
    options.services = !course;
    options.savePreferences = false;
    options.course = course;
    options.frameCap = 0;
    options.seed = 1;
    options.dataDirectory = std::filesystem::temp_directory_path();
    auto session = std::make_unique<app::PlaySession>(options);
    std::string error;
    if (!session->Open(error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return nullptr;
    }
    return session;
}

// The course, warmed up.
std::unique_ptr<app::PlaySession> WarmSession(benchmark::State& state) {
    auto session = OpenSession(state, true);
    if (session)
        for (int i = 0; i < kWarmUpFrames; ++i) session->Step(1.0f / 60.0f);
    return session;
}

void Measure(benchmark::State& state, app::PlaySession& session) {
    const long long before = AllocationCounter::Count();
    long long frames = 0;
    for (auto _ : state) {
        session.Step(1.0f / 60.0f);
        glFinish();
        ++frames;
    }
    const long long allocations = AllocationCounter::Count() - before;
    const engine::RenderStats& stats = session.renderer().stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["draws_unbatched"] = stats.unbatchedDraws;
    state.counters["material_changes"] = stats.materialChanges;
    state.counters["characters"] = stats.characters;
    state.counters["world_labels"] = stats.worldLabels;
    state.counters["culled"] = stats.culled;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}

void BM_WindowedFrame(benchmark::State& state) {
    const auto session = WarmSession(state);
    if (session) Measure(state, *session);
}
BENCHMARK(BM_WindowedFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The game itself at 1280 x 720: tower 1 with the player, the racers let in at the first
// checkpoint's zone, the HUD and the banner, the launch advertisement closed.
std::unique_ptr<app::PlaySession> WarmGame(benchmark::State& state) {
    auto session = OpenSession(state, false);
    if (!session) return nullptr;
    for (int i = 0; i < kGameWarmUpFrames; ++i) {
        if (auto* ads = dynamic_cast<platform::AdMediationStandIn*>(platform::AdMediation::Current());
            ads && ads->CurrentShowing())
            ads->CloseShowing();
        session->Step(1.0f / 60.0f);
    }
    if (session->engine().activeScene().buildIndex() != 1) {
        state.SkipWithError("the game scene did not come in");
        return nullptr;
    }
    return session;
}

void BM_GameFrame(benchmark::State& state) {
    const auto session = WarmGame(state);
    if (session) Measure(state, *session);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Draws the same frame again and again: the renderer's own time and allocations.
void MeasureDrawing(benchmark::State& state, app::PlaySession& session) {
    const long long before = AllocationCounter::Count();
    long long frames = 0;
    for (auto _ : state) {
        session.renderer().Render();
        glFinish();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(AllocationCounter::Count() - before) / frames : 0.0;
}

// Only the drawing of a still frame, apart from the game's own work.
void BM_DrawStillFrame(benchmark::State& state) {
    const auto session = WarmSession(state);
    if (session) MeasureDrawing(state, *session);
}
BENCHMARK(BM_DrawStillFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same for a frame of the game.
void BM_DrawGameStillFrame(benchmark::State& state) {
    const auto session = WarmGame(state);
    if (session) MeasureDrawing(state, *session);
}
BENCHMARK(BM_DrawGameStillFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace
