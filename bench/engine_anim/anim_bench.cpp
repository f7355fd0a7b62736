// Frames of a scene full of animators, animation players and timelines: time per frame and
// heap allocations per frame in steady state (expected 0).
#include <benchmark/benchmark.h>

#include "bench/support/frame_loop.h"

#include <cstdlib>
#include <new>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

namespace {

// The scene is built before the timed frames, so creating objects is not part of the measurement.
void BM_AnimatedSceneFrame(benchmark::State& state) {
    test_support::ServicedEngine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        eng::SceneObject& o = engine.CreateObject("Actor");
        auto& animator = o.Add<eng::Animator>();
        animator.states = {"Idle", "Walk"};
        // The transition lists line up by index and must stay equally long: entry 0 pairs Walk,
        // true and Walk, entry 1 pairs Walk, false and Idle.
        animator.transitionWhen = {"Walk", "Walk"};
        animator.transitionIs = {true, false};
        animator.transitionTo = {"Walk", "Idle"};
        animator.onIK = [&animator] { animator.SetIKPositionWeight(eng::IKGoal::LeftHand, 1); };
        auto& player = o.Add<eng::AnimationPlayer>();
        // The huge lengths keep the clip and the timeline running throughout, and the signal time
        // of 1e8 also lies far beyond the measured frames.
        player.AddClip("spin", 1e9f);
        player.Play("spin");
        auto& timeline = o.Add<eng::Timeline>();
        timeline.duration = 1e9f;
        timeline.signalTimes = {1e8f};
        timeline.signals.resize(1);
        timeline.Play();
    }
    bench::TimeFrames(state, engine);
}
// Two sizes ten times apart show whether the frame time grows in step with the number of actors.
BENCHMARK(BM_AnimatedSceneFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
