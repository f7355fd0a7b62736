// How the engine scales with the number of objects: building N root objects, and one frame of
// N objects, each with a component that runs every frame and one that never does. The
// per_object counter is the cost per object; compare it across N in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "bench/support/frame_loop.h"
#include "engine/core/engine.h"

namespace {

class Spinner : public eng::Component {
  public:
    void OnFrame() override { angle += GetTime().deltaTime * 90.f; }
    float angle = 0;
};

// Data only: no per-step hook.
class Marker : public eng::Component {
  public:
    int value = 0;
};

void Populate(eng::Engine& e, int n) {
    for (int i = 0; i < n; ++i) {
        eng::SceneObject& o = e.CreateObject("Object");
        o.Add<Spinner>();
        o.Add<Marker>();
    }
}

void PerObject(benchmark::State& state) {
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildRootObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<eng::Engine>();
        state.ResumeTiming();
        Populate(*e, n);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    PerObject(state);
}
BENCHMARK(BM_BuildRootObjects)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_FrameObjects(benchmark::State& state) {
    eng::Engine e;
    Populate(e, static_cast<int>(state.range(0)));
    bench::TimeFrames(state, e);
    PerObject(state);
}
BENCHMARK(BM_FrameObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One object goes and another comes, among N: the destroy, the spawn and the end-of-frame
// destruction, timed on their own (the frame over the N objects is not), so the figure is the
// replacement's own cost. It should not grow with the objects that stay.
void BM_ReplaceOneObject(benchmark::State& state) {
    eng::Engine e;
    Populate(e, static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) e.Step(1.f / 60.f);
    std::vector<eng::SceneObject*> roots = e.Roots();
    std::size_t next = 0;
    std::size_t sinceFrame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        e.Destroy(*roots[next]);
        eng::SceneObject& o = e.CreateObject("Object");
        o.Add<Spinner>();
        o.Add<Marker>();
        e.FinishDestroying();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        roots[next] = &o;
        next = (next + 1) % roots.size();
        // Now and then a whole frame (untimed), so new objects start as in play.
        if (++sinceFrame == 256) {
            sinceFrame = 0;
            e.Step(1.f / 60.f);
        }
    }
}
BENCHMARK(BM_ReplaceOneObject)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
