// The desktop frame at 1280×720 on whatever OpenGL the display offers (under Xvfb: Mesa's
// software rasteriser): one game step plus the whole frame drawn and finished, for the menu
// and for a level while the autopilot drives. Counters: draw calls per frame, instances,
// and the heap allocations made inside the renderer (the draw alone) per frame.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_bus_game_lib
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "bench/support/allocation_counter.h"
#include "bench/support/driving_lap.h"
#include "engine/core/engine.h"
#include "renderer/frame_drawer.h"
#include "sdl_host/display.h"
#include "sdl_host/window.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kLevel = 5;  // a passenger level without an intro

// One window and renderer for the whole program.
struct Display {
    Display() { ok = window.Open("bench", kWidth, kHeight, true, error) && drawer.Init(error); }
    host::Window window;
    gfx::FrameDrawer drawer;
    std::string error;
    bool ok = false;
};

Display& Shared() {
    static Display d;
    return d;
}

struct Game : bench::ScratchGame {
    explicit Game(int level) : ScratchGame("bench-desk", level) {
        host::FitScreen(app->GetEngine(), kWidth, kHeight);
    }
};

// Steps and draws `frames` frames, then times one step + draw + finish per iteration.
template <class BetweenFrames>
void TimeDrawnFrames(benchmark::State& state, Game& g, BetweenFrames between) {
    Display& d = Shared();
    gfx::UiState ui;
    eng::Engine& e = g.app->GetEngine();
    for (int i = 0; i < 30; ++i) {  // warm-up: buffers grow, glyphs and shaders are ready
        g.app->Step();
        d.drawer.Draw(e, kWidth, kHeight, ui);
        glFinish();
    }
    long long rendererAllocations = 0;
    double drawCalls = 0, instances = 0;
    for (auto _ : state) {
        g.app->Step();
        const long long before = bench::Allocations();
        d.drawer.Draw(e, kWidth, kHeight, ui);
        rendererAllocations += bench::Allocations() - before;
        glFinish();
        drawCalls += d.drawer.Stats().drawCalls;
        instances += d.drawer.Stats().instances;
        between();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["instances"] = instances / frames;
    state.counters["renderer_allocs_per_frame"] = static_cast<double>(rendererAllocations) / frames;
}

void BM_MenuFrame(benchmark::State& state) {
    if (!Shared().ok) return state.SkipWithError(Shared().error.c_str());
    Game g(0);
    eng::Engine& e = g.app->GetEngine();
    if (!e.LoadSceneNow("GameScene")) return state.SkipWithError("GameScene does not load");
    g.app->Step();
    TimeDrawnFrames(state, g, [] {});
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelDrivingFrame(benchmark::State& state) {
    if (!Shared().ok) return state.SkipWithError(Shared().error.c_str());
    Game g(kLevel);
    eng::Engine& e = g.app->GetEngine();
    if (!e.LoadSceneNow("GamePlay")) return state.SkipWithError("GamePlay does not load");
    g.app->Step();
    bench::DrivingLap lap;
    if (!lap.Start(kLevel)) return state.SkipWithError("no level or bus");
    TimeDrawnFrames(state, g, [&] {
        if (lap.AtEnd()) {
            state.PauseTiming();
            lap.Restart();
            state.ResumeTiming();
        }
    });
}
BENCHMARK(BM_LevelDrivingFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
