// The cameras' per-frame steps, called as the frame loop calls them. Each benchmark counts
// heap allocations across its timed loop (a replaced operator new) and fails if any.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"

#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_input.h"
#include "game/gameplay/cameras/camera_orbit.h"
#include "game/gameplay/cameras/rotate_cam_with_touch.h"
#include "game/gameplay/cameras/rotation.h"
#include "tests/support/test_engine.h"

namespace {

constexpr float kStep = 1.f / 60.f;

// Runs `step` in the timed loop and reports the allocations it made per call.
template <class Fn>
void Measure(benchmark::State& state, Fn&& step) {
    const long before = bench::Allocations();
    for (auto _ : state) step();
    const long made = bench::Allocations() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (made != 0) state.SkipWithError("a per-frame step allocated");
}

// The chase camera behind a moving bus. `swinging` keeps the orbit easing back each frame.
void BM_ChaseCamera(benchmark::State& state, bool swinging) {
    test_support::PhoneEngine e;
    eng::SceneObject& bus = e.CreateObject("Bus");
    eng::SceneObject& rig = e.CreateObject("Rig");
    eng::SceneObject& pivot = e.CreateObject("Pivot", &rig);
    e.CreateObject("Lens", &pivot).Add<eng::Camera>();
    auto& cam = rig.Add<game::RotateCamWithTouch>();
    cam.playerCar = &bus;
    cam.pivot = &pivot;
    cam.orbitReset = true;
    for (int i = 0; i < 90; ++i) e.Step(kStep);  // past the first second: smoothing on
    float yaw = 0;
    Measure(state, [&] {
        yaw += 0.5f;
        bus.transform.SetRotation(eng::Quat::Euler(0, yaw, 0));
        bus.transform.SetPosition({yaw * 0.1f, 0, 0});
        if (swinging) {
            cam.OnDrag(40.f, 0.f);
            cam.ResetOrbitFunNew();
        }
        cam.OnLateFrame();
    });
    benchmark::DoNotOptimize(rig.transform.Position());
}
BENCHMARK_CAPTURE(BM_ChaseCamera, Steady, false);
BENCHMARK_CAPTURE(BM_ChaseCamera, SwingingBack, true);

// The garage orbit camera, dragged (pointer axes) or turning by itself.
void BM_GarageOrbit(benchmark::State& state, bool dragging) {
    test_support::PhoneEngine e;
    e.Get<eng::Device>().mobile = false;
    eng::SceneObject& bus = e.CreateObject("Bus");
    eng::SceneObject& camera = e.CreateObject("GarageCamera");
    camera.transform.SetPosition({0, 10, -10});
    auto& orbit = camera.Add<game::Rotation>();
    orbit.target = &bus;
    orbit.rotationSpeed = 1;
    for (int i = 0; i < 3; ++i) e.Step(kStep);
    game::Rotation::isDrag = dragging;
    Measure(state, [&] {
        orbit.OnFrame();
        orbit.OnLateFrame();
    });
    game::Rotation::isDrag = false;
    benchmark::DoNotOptimize(camera.transform.Position());
}
BENCHMARK_CAPTURE(BM_GarageOrbit, Idle, false);
BENCHMARK_CAPTURE(BM_GarageOrbit, Dragging, true);

void BM_LookAround(benchmark::State& state) {
    test_support::PhoneEngine e;
    eng::SceneObject& head = e.CreateObject("Head");
    auto& orbit = head.Add<game::CAmeraOrbit>();
    e.Step(kStep);
    e.Get<eng::PointerInput>().Drag(head, {3, 1});
    Measure(state, [&] { orbit.OnFrame(); });
    benchmark::DoNotOptimize(head.transform.LocalRotation());
}
BENCHMARK(BM_LookAround);

}  // namespace

BENCHMARK_MAIN();
