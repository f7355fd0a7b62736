// One frame of a scene with 1,000 objects x 3 components that all have per-frame hooks,
// plus 1,000 suspended routines. Counts heap allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include "bench/support/frame_loop.h"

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
        o.Add<Spinner>();
        o.Add<Spinner>();
        Waiter& w = o.Add<Waiter>();
        w.StartRoutine(i % 10 == 0 ? w.Tick() : w.Wait());
    }
    bench::TimeFrames(state, e);
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
