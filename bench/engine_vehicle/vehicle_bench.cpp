// The cost of one fixed step on a level-sized world: a bus on its raycast wheels, driving among 300
// static colliders and 60 trigger volumes, and the heap allocations a steady step makes (counted by
// bench::Allocations()).
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "bench/support/frame_loop.h"
#include "bench/support/road_level.h"

#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/vehicle/vehicle.h"
#include "tests/support/test_engine.h"

namespace {

using namespace eng;

// A road grid of kerbs, walls and barriers with triggers along it; the bus circles on it.
struct Level {
    test_support::ServicedEngine engine;
    Physics* physics = nullptr;
    VehicleController* bus = nullptr;

    Level() {
        physics = &engine.Get<Physics>();
        bench::BuildRoadLevel(engine);
        SceneObject& b = bench::AddBusBody(engine);
        bus = &b.Add<VehicleController>();
        bus->SetInput(0.5f, -0.4f, 0);                          // circles through the triggers
        for (int i = 0; i < 600; ++i) engine.Step(1.f / 60.f);  // settle, fill caches
    }
};

void BM_FixedStepVehicleOnLevel(benchmark::State& state) {
    Level level;
    bench::TimeSteps(state, level.engine);
    state.counters["speed_kmh"] = level.bus->SpeedKmh();
    state.counters["colliders"] = static_cast<double>(level.physics->ColliderCount());
}
BENCHMARK(BM_FixedStepVehicleOnLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
