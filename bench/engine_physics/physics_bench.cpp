// The cost of one fixed step on a level-sized world: a bus body pushed round a circle among 300
// static colliders and 60 trigger volumes, and the heap allocations a steady step makes (counted by
// bench::Allocations()).
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "bench/support/road_level.h"

#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace {

using namespace eng;

// Pushes its body round a circle: forward force plus a turning force, each fixed step.
class Circler : public Component {
  public:
    void OnFixedStep() override {
        auto* rb = GetComponent<Rigidbody>();
        const Vec3 v = rb->Velocity();
        const Vec3 fwd = v.SqrLength() > 1 ? v.Normalized() : GetTransform().Forward();
        const Vec3 left = Cross(fwd, Vec3::Up());
        const float push = v.Length() < 10 ? 8000.f : 0.f;  // cruise near 36 km/h
        rb->AddForce(fwd * push + left * (rb->mass * v.SqrLength() / 30));
    }
};

// A road grid of kerbs, walls and barriers with triggers along it; the bus circles on it.
struct Level {
    Engine engine;
    Physics* physics = nullptr;
    Rigidbody* bus = nullptr;

    Level() {
        physics = &engine.Get<Physics>();
        bench::BuildRoadLevel(engine);
        SceneObject& b = bench::AddBusBody(engine);
        auto& rb = *b.GetComponent<Rigidbody>();
        rb.freezeRotation = true;
        rb.useGravity = false;  // glides just above the road: no wheels in this module
        b.transform.SetPosition({30, 0.1f, 0});
        bus = &rb;
        b.AddComponent<Circler>();                              // through the triggers
        for (int i = 0; i < 600; ++i) engine.Step(1.f / 60.f);  // settle, fill caches
    }
};

void BM_FixedStepBusOnLevel(benchmark::State& state) {
    Level level;
    long long steps = 0;
    const long long before = bench::Allocations();
    for (auto _ : state) {
        level.engine.Step(1.f / 60.f);
        ++steps;
    }
    const long long allocations = bench::Allocations() - before;
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["speed_kmh"] = level.bus->Velocity().Length() * 3.6f;
    state.counters["colliders"] = static_cast<double>(level.physics->ColliderCount());
}
BENCHMARK(BM_FixedStepBusOnLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
