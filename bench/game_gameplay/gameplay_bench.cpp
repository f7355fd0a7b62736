// The gameplay scene: one frame while the autopilot drives the bus down the level's road
// (physics, triggers, walkers, clock and UI included), and loading the scene. Heap
// allocations are counted only inside the timed frames.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "bench/support/driving_lap.h"
#include "engine/core/engine.h"

namespace {

constexpr int kLevel = 5;  // a passenger level without an intro

// A game with its own scratch store, "GamePlay" loaded for kLevel and bus 0.
struct Game : bench::ScratchGame {
    Game() : ScratchGame("bench-gameplay", kLevel) {}
};

// Arg 0: the level's road as it is; a road-warning trigger starts a routine (its coroutine
// frame and handle are the only allocations). Arg 1: the warnings switched off.
void BM_GamePlayDrivingFrame(benchmark::State& state) {
    Game g;
    eng::Engine& e = g.app->GetEngine();
    if (!e.LoadSceneNow("GamePlay")) {
        state.SkipWithError("GamePlay does not load");
        return;
    }
    g.app->Step();
    bench::DrivingLap lap;
    const bool started = lap.Start(kLevel, [&](eng::SceneObject& level) {
        if (state.range(0) != 1) return;
        eng::SceneObject* content = level.Child(0);
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            eng::SceneObject* o = content->Child(i);
            if (o->name.rfind("Warning_", 0) == 0) o->SwitchOn(false);
        }
    });
    if (!started) {
        state.SkipWithError("the level or its bus is missing");
        return;
    }
    // Warm up with one whole lap: every kind of event on the road has happened once, so the
    // buffers and pools it uses have grown.
    for (int i = 0; i < 60 * 600 && !lap.AtEnd(); ++i) g.app->Step();
    lap.Restart();

    long long allocations = 0, framesWithAllocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        g.app->Step();
        const long long made = bench::Allocations() - before;
        allocations += made;
        framesWithAllocations += made > 0;
        if (lap.AtEnd()) {
            state.PauseTiming();  // back to the start of the road for another lap
            lap.Restart();
            state.ResumeTiming();
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocations);
}
BENCHMARK(BM_GamePlayDrivingFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Reading the scene file, building its objects and running its first frame.
void BM_LoadGamePlay(benchmark::State& state) {
    Game g;
    eng::Engine& e = g.app->GetEngine();
    for (auto _ : state) {
        if (!e.LoadSceneNow("GamePlay")) {
            state.SkipWithError("GamePlay does not load");
            return;
        }
        g.app->Step();
    }
}
BENCHMARK(BM_LoadGamePlay)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
