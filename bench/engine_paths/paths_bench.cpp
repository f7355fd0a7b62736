// Frames of a crowd walking looping paths: time per frame and heap allocations per frame in
// steady state (expected 0).
#include <benchmark/benchmark.h>

#include "bench/support/frame_loop.h"

#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/paths/path_container.h"
#include "engine/paths/path_mover.h"
#include "tests/support/test_engine.h"

namespace {

// The path, the walkers and a count of waypoints reached are all set up before the timer starts,
// so the timed loop holds only frames of the moving crowd.
void BM_WalkingCrowdFrame(benchmark::State& state) {
    test_support::ServicedEngine engine;
    eng::SceneObject& p = engine.CreateObject("Path");
    auto& path = p.Add<eng::PathContainer>();
    for (int i = 0; i < 8; ++i) {
        // Integer division comes before the cast, so the eight points form two rows of four: i = 3
        // gives (3, 0, 0), i = 4 gives (0, 0, 1) and i = 5 gives (1, 0, 1).
        engine.CreateObject("P", &p).transform.SetPosition(
            {static_cast<float>(i % 4), 0, static_cast<float>(i / 4)});
    }
    int reached = 0;
    for (int i = 0; i < state.range(0); ++i) {
        auto& mover = engine.CreateObject("Walker").Add<eng::PathMover>();
        mover.SetPath(&path);
        mover.loop = true;
        mover.speed = 3;
        // Captures the local counter by reference, so reached has to live as long as frames are
        // stepped.
        mover.onWaypointChanged = [&reached](int) { ++reached; };
        mover.StartMove();
    }
    bench::TimeFrames(state, engine);
    benchmark::DoNotOptimize(reached);
}
BENCHMARK(BM_WalkingCrowdFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
