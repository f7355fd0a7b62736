#pragma once
// Counts heap allocations: every benchmark program links a replaced global operator new
// that counts, so a benchmark can report allocations per iteration of its timed loop.
//
//   const long long before = bench::Allocations();
//   for (auto _ : state) engine.Step(dt);
//   state.counters["allocs_per_frame"] = bench::PerIteration(state, before);
#include <benchmark/benchmark.h>

namespace bench {

// Heap allocations made by this process so far.
long long Allocations();

// Allocations since `before`, divided by the iterations of `state`.
inline double PerIteration(const benchmark::State& state, long long before) {
    const auto n = state.iterations() ? state.iterations() : 1;
    return static_cast<double>(Allocations() - before) / static_cast<double>(n);
}

}  // namespace bench
