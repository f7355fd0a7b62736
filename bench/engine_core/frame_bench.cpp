// One frame of a scene with 1,000 objects x 3 components that all have per-frame hooks,
// plus 1,000 suspended routines. Counts heap allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"

#include <cstdlib>
#include <new>

#include "engine/core/engine.h"



namespace {

class Spinner : public eng::Component {
  public:
    void OnFrame() override { angle += GetTime().deltaTime * 90.f; }
    void OnLateFrame() override { total += angle; }
    float angle = 0, total = 0;
};

class Waiter : public eng::Component {
  public:
    eng::Routine Wait() {
        for (;;) co_await eng::WaitSeconds(1e9);
    }
    eng::Routine Tick() {
        for (;;) {
            co_await eng::NextFrame();
            ++ticks;
        }
    }
    void OnFrame() override { ++frames; }
    long ticks = 0, frames = 0;
};

void BM_Frame1000Objects(benchmark::State& state) {
    eng::Engine e;
    for (int i = 0; i < 1000; ++i) {
        eng::SceneObject& o = e.CreateObject("Object");
        o.AddComponent<Spinner>();
        o.AddComponent<Spinner>();
        Waiter& w = o.AddComponent<Waiter>();
        w.StartRoutine(i % 10 == 0 ? w.Tick() : w.Wait());
    }
    for (int i = 0; i < 10; ++i) e.Step(1.f / 60);  // warm up: first frames, buffers grown
    const long before = bench::Allocations();
    for (auto _ : state) e.Step(1.f / 60);
    const long allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
