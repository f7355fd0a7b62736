// Layout cost of a 500-element UI tree, and proof that a steady-state pass never allocates.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "tests/support/test_engine.h"

namespace {

constexpr int kRects = 500;

// A four-way tree of kRects LayoutRects (depth 5), each inset a little inside its parent.
eng::LayoutRect& BuildTree(eng::Engine& e, std::vector<eng::LayoutRect*>& all) {
    for (int i = 0; i < kRects; ++i) {
        // Heap-style numbering: nodes 1 to 4 hang from 0, nodes 5 to 8 from 1. A parent's index is
        // lower than its child's, so it already exists.
        eng::SceneObject* parent =
            i == 0 ? nullptr : &all[static_cast<std::size_t>((i - 1) / 4)]->GetObject();
        auto& r = e.CreateObject("R", parent).Add<eng::LayoutRect>();
        // Siblings are half the parent's width and shifted by 0.05 each, so they overlap: i = 3
        // spans 0.15 to 0.65.
        r.anchorMin = {0.05f * (i % 4), 0.1f};
        r.anchorMax = {0.05f * (i % 4) + 0.5f, 0.9f};
        r.offsetMin = {2, 2};
        r.offsetMax = {-2, -2};
        all.push_back(&r);
    }
    return *all[0];
}

void BM_LayoutSubtree500(benchmark::State& state) {
    test_support::ServicedEngine e;
    std::vector<eng::LayoutRect*> all;
    eng::LayoutRect& root = BuildTree(e, all);
    root.LayoutSubtree();  // warm up: services exist
    // Taken after the warm-up pass, so one-off allocations of the first layout are not counted.
    const long before = bench::Allocations();
    for (auto _ : state) {
        root.LayoutSubtree();
        benchmark::DoNotOptimize(all.back()->LaidOutRect());
    }
    state.counters["allocs_per_pass"] = static_cast<double>(bench::Allocations() - before) /
                                        static_cast<double>(state.iterations());
    state.counters["rects"] = kRects;
}
BENCHMARK(BM_LayoutSubtree500)->Unit(benchmark::kMicrosecond);

void BM_GetRectDeepestLeaf(benchmark::State& state) {
    test_support::ServicedEngine e;
    std::vector<eng::LayoutRect*> all;
    BuildTree(e, all);
    // Node 499, whose chain of parents is 124, 30, 7, 1 and 0.
    eng::LayoutRect& leaf = *all.back();
    // One call ahead of the count keeps first-use work out of allocs_per_call.
    benchmark::DoNotOptimize(leaf.GetRect());
    const long before = bench::Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(leaf.GetRect());
    state.counters["allocs_per_call"] = static_cast<double>(bench::Allocations() - before) /
                                        static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetRectDeepestLeaf);

void BM_HitTest500(benchmark::State& state) {
    test_support::ServicedEngine e;
    std::vector<eng::LayoutRect*> all;
    BuildTree(e, all);
    // Indices 0, 3, ... 498 make 167 buttons, the root among them, scattered over the levels of
    // the tree.
    for (std::size_t i = 0; i < all.size(); i += 3) all[i]->GetObject().Add<eng::Button>();
    auto& input = e.Get<eng::PointerInput>();
    // The same point is tested on each pass, so the figure is for one fixed hit and not an average
    // over the screen.
    for (auto _ : state) benchmark::DoNotOptimize(input.HitTest({700, 500}));
}
BENCHMARK(BM_HitTest500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
