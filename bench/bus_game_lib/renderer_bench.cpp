// The desktop frame on whatever OpenGL the display offers (under Xvfb: Mesa's software
// rasteriser, whose worker threads do most of the drawing): one game step plus the whole
// frame drawn and finished, for the menu and for a level while the autopilot drives, at
// 1280×720 and 1920×1080. Per frame: wall time (the benchmark's time), the process's CPU
// over all its threads, the main thread's CPU for the step and the submission (before the
// wait for the rasteriser) and of the step alone, draw calls, instances, and heap allocations of
// the whole steady frame (step and draw) and of the renderer alone.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_bus_game_lib
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <ctime>
#include <string>

#include "bench/support/allocation_counter.h"
#include "bench/support/driving_lap.h"
#include "engine/core/engine.h"
#include "renderer/frame_drawer.h"
#include "sdl_host/display.h"
#include "sdl_host/window.h"

namespace {

constexpr int kLevel = 5;  // a passenger level without an intro

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One window and renderer for the whole program. The window has the largest size; each
// benchmark draws into a viewport of its own size (a hidden window's framebuffer does not
// follow a resize on every X server).
struct Display {
    Display() { ok = window.Open("bench", 1920, 1080, true, error) && drawer.Init(error); }
    void Size(int w, int h) { width = w, height = h; }
    int width = 1920, height = 1080;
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
    Game(int level, int w, int h) : ScratchGame("bench-desk", level) {
        host::FitScreen(app->GetEngine(), w, h);
    }
};

// Steps and draws frames to warm up, then times one step + draw + finish per iteration.
template <class BetweenFrames>
void TimeDrawnFrames(benchmark::State& state, Game& g, BetweenFrames between) {
    Display& d = Shared();
    const int w = d.width, h = d.height;
    gfx::UiState ui;
    eng::Engine& e = g.app->GetEngine();
    for (int i = 0; i < 30; ++i) {  // warm-up: buffers grow, glyphs and shaders are ready
        g.app->Step();
        d.drawer.Draw(e, w, h, ui);
        glFinish();
    }
    long long frameAllocations = 0, rendererAllocations = 0;
    double drawCalls = 0, instances = 0, processCpu = 0, mainCpu = 0, stepCpu = 0;
    for (auto _ : state) {
        const double cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double main0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        const long long start = bench::Allocations();
        g.app->Step();
        const double main1 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        stepCpu += main1 - main0;
        const long long before = bench::Allocations();
        d.drawer.Draw(e, w, h, ui);
        rendererAllocations += bench::Allocations() - before;
        frameAllocations += bench::Allocations() - start;
        mainCpu += Seconds(CLOCK_THREAD_CPUTIME_ID) - main0;
        glFinish();
        processCpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        drawCalls += d.drawer.Stats().drawCalls;
        instances += d.drawer.Stats().instances;
        between();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["process_cpu_ms"] = processCpu * 1e3 / frames;
    state.counters["main_cpu_ms"] = mainCpu * 1e3 / frames;
    state.counters["step_cpu_ms"] = stepCpu * 1e3 / frames;
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["instances"] = instances / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / frames;
    state.counters["renderer_allocs_per_frame"] = static_cast<double>(rendererAllocations) / frames;
}

void BM_MenuFrame(benchmark::State& state) {
    if (!Shared().ok) return state.SkipWithError(Shared().error.c_str());
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Shared().Size(w, h);
    Game g(0, w, h);
    eng::Engine& e = g.app->GetEngine();
    if (!e.LoadSceneNow("GameScene")) return state.SkipWithError("GameScene does not load");
    g.app->Step();
    TimeDrawnFrames(state, g, [] {});
}

void BM_LevelDrivingFrame(benchmark::State& state) {
    if (!Shared().ok) return state.SkipWithError(Shared().error.c_str());
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Shared().Size(w, h);
    Game g(kLevel, w, h);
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

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({1920, 1080});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_MenuFrame)->Apply(Sizes);
BENCHMARK(BM_LevelDrivingFrame)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
