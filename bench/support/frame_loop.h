#pragma once
// The timed frame loop most engine benchmarks share: a few warm-up frames (first-frame
// hooks run, buffers grow), then one Step per iteration, reporting allocs_per_frame.
// `beforeEach` runs inside the timed loop before every frame (e.g. restarting one-shots).
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"

namespace bench {

struct NoWork {
    void operator()() const {}
};

template <class BeforeEach = NoWork>
void TimeFrames(benchmark::State& state, eng::Engine& engine, BeforeEach beforeEach = {}) {
    constexpr float kStep = 1.f / 60.f;
    for (int i = 0; i < 10; ++i) engine.Step(kStep);
    const long long before = Allocations();
    for (auto _ : state) {
        beforeEach();
        engine.Step(kStep);
    }
    state.counters["allocs_per_frame"] = PerIteration(state, before);
}

// One fixed Step per iteration of an engine already warmed up, reporting allocs_per_step.
inline void TimeSteps(benchmark::State& state, eng::Engine& engine) {
    const long long before = Allocations();
    for (auto _ : state) engine.Step(1.f / 60.f);
    state.counters["allocs_per_step"] = PerIteration(state, before);
}

}  // namespace bench
