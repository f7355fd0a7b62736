/*
 * Drives timelines, animators and clip players through a real engine in fixed steps of a tenth of
 * a second and checks what they raise and when. Listeners write a name and the game time into a
 * shared log, so one comparison covers order, timing and the absence of extra calls. Each fixture
 * builds its component in SetUp, and the tests then switch it, play it and run frames. The last
 * test uses frames of a sixtieth of a second and counts calls instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/timeline.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

using ::testing::ElementsAre;

// One frame is one tenth of a second, so frame counts and log times share a unit: after Run(4)
// from the start, a note reads "@4".
constexpr float kStep = 0.1f;

class AnimTest : public ::testing::Test {
  protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
    }
    // What happened, with the game time it happened at, in tenths of a second.
    void Note(const std::string& what) {
        // Adding 0.5 before the cast rounds to the nearest tenth. Summed steps can land just below
        // a mark: 0.29999 s gives 2.9999, which a bare cast would turn into 2 instead of 3.
        log.push_back(what + "@" +
                      std::to_string(static_cast<int>(engine.GetTime().gameTime * 10 + 0.5)));
    }
    std::vector<std::string> log;  // before the engine: its teardown stops timelines
    // Members are destroyed in reverse order, so the engine goes first, while the log can still
    // take a note. A test that ends with its timeline playing, as the frozen-time one does, relies
    // on this.
    test_support::ServicedEngine engine;
};

// ---- Timeline ---------------------------------------------------------------------------

class TimelineTest : public AnimTest {
  protected:
    // A switched-off cut-scene of 1 s with signals at 0.3 s and 0.6 s.
    void SetUp() override {
        object = &engine.CreateObject("Intro");
        // Switched off before the timeline is added, so that it cannot start half configured; the
        // tests switch the object on when they are ready.
        object->SwitchOn(false);
        timeline = &object->Add<Timeline>();
        timeline->duration = 1;
        // The times are out of order on purpose of the check: entry 0 is "b" at 0.6 s and entry 1
        // is "a" at 0.3 s. Signals must fire by time, while each time stays paired with the
        // listener list at its own index.
        timeline->signalTimes = {0.6f, 0.3f};
        timeline->signals.resize(2);
        timeline->signals[0].AddListener([this] { Note("b"); });
        timeline->signals[1].AddListener([this] { Note("a"); });
        timeline->onStopped.AddListener([this] { Note("stopped"); });
    }
    SceneObject* object = nullptr;
    Timeline* timeline = nullptr;
};

TEST_F(TimelineTest, PlaysWhenSwitchedOnFiresSignalsOnceAndStopsAtTheEnd) {
    object->SwitchOn(true);
    EXPECT_TRUE(timeline->Playing());
    // Runs half a second past the end, so a signal or a stop raised twice would show in the log.
    // The current time must rest at the duration, 1, and not run on to 1.5.
    Run(15);
    EXPECT_THAT(log, ElementsAre("a@3", "b@6", "stopped@10"));
    EXPECT_FALSE(timeline->Playing());
    EXPECT_FLOAT_EQ(timeline->CurrentTime(), 1);
}

TEST_F(TimelineTest, SwitchingOffWhilePlayingRaisesStoppedOnce) {
    object->SwitchOn(true);
    Run(4);
    object->SwitchOn(false);
    object->SwitchOn(false);
    // These ten frames pass while the object is off and move the clock from 0.4 s to 1.4 s. The
    // second play starts there, which puts its marks at 17, 20 and 24.
    Run(10);
    EXPECT_THAT(log, ElementsAre("a@3", "stopped@4"));
    object->SwitchOn(true);  // plays again from the start
    Run(10);
    EXPECT_THAT(log, ElementsAre("a@3", "stopped@4", "a@17", "b@20", "stopped@24"));
}

TEST_F(TimelineTest, SwitchingOffAfterTheEndRaisesNothing) {
    object->SwitchOn(true);
    Run(12);
    log.clear();
    object->SwitchOn(false);
    // Neither switching off nor an explicit Stop may announce the end again once the timeline has
    // reached it.
    timeline->Stop();
    EXPECT_TRUE(log.empty());
}

TEST_F(TimelineTest, StopRaisesStoppedAndPlayRestartsFromZero) {
    object->SwitchOn(true);
    Run(4);
    timeline->Stop();
    EXPECT_FALSE(timeline->Playing());
    timeline->Play();
    EXPECT_FLOAT_EQ(timeline->CurrentTime(), 0);
    // The new play starts at 0.4 s of game time, so its signals come at 0.4 + 0.3 and 0.4 + 0.6
    // and its end at 1.4 s. Signal "a" fires again because each play starts with all signals
    // pending.
    Run(12);
    EXPECT_THAT(log, ElementsAre("a@3", "stopped@4", "a@7", "b@10", "stopped@14"));
}

TEST_F(TimelineTest, FrozenGameTimeFreezesTheTimeline) {
    object->SwitchOn(true);
    engine.SetTimeScale(0);
    Run(30);
    EXPECT_TRUE(timeline->Playing());
    EXPECT_FLOAT_EQ(timeline->CurrentTime(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(TimelineTest, StoppedListenerMaySwitchTheTimelineOff) {
    // The end-of-intro pattern: the handler switches its timeline's object off.
    int calls = 0;
    // Switching off a playing timeline raises stopped, so this handler would be called again if
    // the timeline still counted as playing while its listeners run. The single call shows that it
    // does not.
    timeline->AddStoppedListener([&](Timeline& t) {
        ++calls;
        t.GetObject().SwitchOn(false);
    });
    object->SwitchOn(true);
    Run(15);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(object->IsOn());
}

TEST_F(TimelineTest, SignalThatStopsTheTimelineEndsThePlayThere) {
    // Entry 1 is the signal at 0.3 s, and this listener runs after the one that notes "a". The
    // stop takes effect in the same frame, and "b" is never reached.
    timeline->signals[1].AddListener([this] { timeline->Stop(); });
    object->SwitchOn(true);
    Run(15);
    EXPECT_THAT(log, ElementsAre("a@3", "stopped@3"));
}

TEST_F(TimelineTest, SignalComponentsFireFromSceneData) {
    TimelineSignal& late = object->Add<TimelineSignal>();
    // The component's signal joins the timeline's own list. Being due after the end, it is raised
    // in the last frame, before the stopped event.
    late.time = 5;  // past the end: fires as the timeline ends
    late.onSignal.AddListener([this] { Note("late"); });
    TimelineSignal& early = object->Add<TimelineSignal>();
    early.time = 0.2f;
    early.onSignal.AddListener([this] { Note("early"); });
    object->SwitchOn(true);
    Run(12);
    EXPECT_THAT(log, ElementsAre("early@2", "a@3", "b@6", "late@10", "stopped@10"));
    EXPECT_NE(Registry::Global().Find("TimelineSignal"), nullptr);
}

TEST_F(TimelineTest, WithoutPlayOnAwakeWaitsForPlay) {
    timeline->playOnAwake = false;
    object->SwitchOn(true);
    Run(3);
    EXPECT_FALSE(timeline->Playing());
    timeline->Play();
    // Three idle frames came first, so the play starts at 0.3 s and every mark is shifted by 3: 6,
    // 9 and 13.
    Run(11);
    EXPECT_THAT(log, ElementsAre("a@6", "b@9", "stopped@13"));
}

TEST_F(TimelineTest, RemovingAStoppedListenerFromItsOwnCallIsSafe) {
    int first = 0, second = 0;
    // The listener needs its own id, which is known only after AddStoppedListener returns;
    // capturing the variable by reference lets it read the value when it is called later.
    ListenerId id = 0;
    id = timeline->AddStoppedListener([&](Timeline& t) {
        ++first;
        t.RemoveStoppedListener(id);
    });
    timeline->AddStoppedListener([&](Timeline&) { ++second; });
    object->SwitchOn(true);
    timeline->Stop();
    timeline->Play();
    timeline->Stop();
    EXPECT_EQ(first, 1);
    // The second listener must be reached in both stops, including the one during which the first
    // removes itself from the list.
    EXPECT_EQ(second, 2);
}

// ---- Animator ---------------------------------------------------------------------------

class AnimatorTest : public AnimTest {
  protected:
    void SetUp() override {
        SceneObject& o = engine.CreateObject("Passenger");
        animator = &o.Add<Animator>();
        animator->states = {"Idle", "Walk", "Sit"};
        animator->defaultState = "Idle";
        // The transition lists are read together by index: "sit" true leads to Sit, "Walk" true
        // leads to Walk, and "Walk" false leads to Idle, but only from Walk. An empty "from"
        // matches every state.
        animator->transitionWhen = {"sit", "Walk", "Walk"};
        animator->transitionIs = {true, true, false};
        animator->transitionTo = {"Sit", "Walk", "Idle"};
        animator->transitionFrom = {"", "", "Walk"};
        // The animator was added to a switched-on object before its states were filled in.
        // Enabling it again makes it enter the default state with the full set-up in place.
        animator->SetEnabled(false);
        animator->SetEnabled(true);
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BooleansDriveTheStates) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->GetBool("Walk"));
    animator->SetBool("Walk", true);
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_EQ(animator->CurrentState(), "Idle");  // transitions are taken in the animation phase
    Run(1);
    EXPECT_EQ(animator->CurrentState(), "Walk");
    animator->SetBool("Walk", false);
    Run(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetBool("sit", true);
    Run(1);
    EXPECT_EQ(animator->CurrentState(), "Sit");
    // "Walk" is false here, so only its "from" condition keeps the third rule from leading to
    // Idle. The "sit" rule still holds too, yet the state time reaches 0.5 s: a rule that leads to
    // the current state does not restart it.
    Run(5);
    EXPECT_EQ(animator->CurrentState(), "Sit");  // the "from Walk" rule does not apply
    EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, PlayAndUnknownStates) {
    LogCapture capture;
    // Unlike a transition, Play changes the state at once, without a frame in between. An unknown
    // name is logged and leaves the state as it was.
    animator->Play("Walk");
    EXPECT_EQ(animator->CurrentState(), "Walk");
    animator->Play("Fly");
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_TRUE(capture.Contains("no state \"Fly\""));
    EXPECT_FALSE(animator->GetBool("nothing"));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndReturnsToDefaultWhenEnabled) {
    animator->SetBool("Walk", true);
    animator->SetEnabled(false);
    Run(2);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // A state chosen while disabled does not survive enabling, which goes back to Idle, but the
    // booleans do. "Walk" is therefore still true, and the next frame takes its transition.
    animator->Play("Sit");
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_TRUE(animator->GetBool("Walk"));
    Run(1);
    EXPECT_EQ(animator->CurrentState(), "Walk");
}

TEST_F(AnimatorTest, IKPassRunsEachFrameWhileEnabled) {
    int passes = 0;
    animator->onIK = [&] {
        ++passes;
        EXPECT_TRUE(animator->InIKPass());
        // Weights are limited to 1, so the 3 given here reads back as 1 below. Goals and weights
        // keep their values after the pass has ended.
        animator->SetIKPositionWeight(IKGoal::LeftHand, 3);
        animator->SetIKPosition(IKGoal::LeftHand, {1, 2, 3});
        animator->SetIKRotationWeight(IKGoal::RightHand, 0.5f);
        animator->SetIKRotation(IKGoal::RightHand, Quat::Euler(0, 90, 0));
    };
    Run(3);
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(animator->InIKPass());
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(IKGoal::LeftHand), 1);
    EXPECT_EQ(animator->GetIKPosition(IKGoal::LeftHand), (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(IKGoal::RightHand), 0);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(IKGoal::RightHand), 0.5f);
    animator->SetEnabled(false);
    Run(3);
    // Covers both ways of being off: first the component is disabled on a live object, then it is
    // enabled on an object that is off. Neither may run a pass, so the count stays at 3.
    animator->GetObject().SwitchOn(false);
    animator->SetEnabled(true);
    Run(3);
    EXPECT_EQ(passes, 3);
}

TEST_F(AnimatorTest, BindableSetters) {
    std::string error;
    const Value walk = std::string("Walk");
    // Calls by method name with a list of values, the form in which scene data names its targets,
    // so renaming these methods would break such bindings.
    ASSERT_TRUE(CallMethod(*animator, "SetBoolTrue", std::span<const Value>(&walk, 1), &error))
        << error;
    EXPECT_TRUE(animator->GetBool("Walk"));
    ASSERT_TRUE(CallMethod(*animator, "SetBoolFalse", std::span<const Value>(&walk, 1), &error))
        << error;
    EXPECT_FALSE(animator->GetBool("Walk"));
    const Value sit = std::string("Sit");
    ASSERT_TRUE(CallMethod(*animator, "Play", std::span<const Value>(&sit, 1), &error)) << error;
    EXPECT_EQ(animator->CurrentState(), "Sit");
}

// ---- AnimationPlayer --------------------------------------------------------------------

class AnimationPlayerTest : public AnimTest {
  protected:
    void SetUp() override {
        SceneObject& o = engine.CreateObject("Bus");
        player = &o.Add<AnimationPlayer>();
        player->clipNames = {"in", "out"};
        player->clipLengths = {1.f, 0.5f};
        // Clip, time and listener list belong together by index. The end event of "in" comes from
        // a separate component instead, so both ways of declaring an event are exercised.
        player->eventClips = {"in", "out"};
        player->eventTimes = {0.4f, 0.2f};
        player->events.resize(2);
        player->events[0].AddListener([this] { Note("in 0.4"); });
        player->events[1].AddListener([this] { Note("out 0.2"); });
        AnimationEvent& end = o.Add<AnimationEvent>();
        end.clip = "in";
        end.time = 1;
        // Records whether the clip still counts as playing at the moment its end event is raised.
        end.onEvent.AddListener(
            [this] { Note(player->IsPlaying() ? "in end, playing" : "in end, stopped"); });
    }
    AnimationPlayer* player = nullptr;
};

TEST_F(AnimationPlayerTest, EventsFireAtTheirTimesAndPlayingEndsWithTheClip) {
    player->Play("in");
    EXPECT_TRUE(player->IsPlaying("in"));
    Run(15);
    // The event at the clip's full length is raised before playing ends, hence "playing" in the
    // note. Afterwards nothing plays, but the name of the last clip is kept.
    EXPECT_THAT(log, ElementsAre("in 0.4@4", "in end, playing@10"));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->CurrentClip(), "in");
}

TEST_F(AnimationPlayerTest, PlayingAnotherClipDropsTheFirstClipsEvents) {
    player->Play("in");
    Run(2);
    player->Play("out");
    Run(10);
    // "out" starts at 0.2 s, so its event falls at 0.4 s, just when the event of "in" would have
    // been due. Only one note in that frame proves that the first clip's event was dropped.
    EXPECT_THAT(log, ElementsAre("out 0.2@4"));
}

TEST_F(AnimationPlayerTest, SwitchOffStopsAndPlayAutomaticallyRestarts) {
    player->playAutomatically = "out";
    player->Play("in");
    Run(2);
    player->SetEnabled(false);
    EXPECT_FALSE(player->IsPlaying());
    Run(10);
    EXPECT_TRUE(log.empty());
    player->SetEnabled(true);
    EXPECT_TRUE(player->IsPlaying("out"));
    Run(10);
    // Two frames of "in" and ten disabled ones put the restart at 1.2 s, so the event at 0.2 s
    // into "out" is noted at 14.
    EXPECT_THAT(log, ElementsAre("out 0.2@14"));
}

TEST_F(AnimationPlayerTest, UnknownClipIsRefused) {
    LogCapture capture;
    player->Play("spin");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(capture.Contains("no clip \"spin\""));
    EXPECT_FLOAT_EQ(player->ClipLength("spin"), 0);
}

TEST_F(AnimationPlayerTest, ZeroTimeScaleHoldsTheClip) {
    player->Play("out");
    engine.SetTimeScale(0);
    Run(10);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(log.empty());
}

// A subclass with hooks of its own, none of which calls the base.
class OwnHooksAnimated : public AnimatedComponent {
  public:
    void OnEnabled() override { ++enabled; }
    void OnDisabled() override { ++disabled; }
    void OnDestroyed() override {}
    int enabled = 0, disabled = 0, steps = 0;

  protected:
    // Counts the frames in which the component is advanced. The hooks above do not call the base,
    // so the advancing cannot depend on them.
    void Advance(float) override { ++steps; }
};

TEST(AnimatedComponentTest, AdvancesWhileOnWithoutItsHooksCallingTheBase) {
    test_support::ServicedEngine engine;
    SceneObject& o = engine.CreateObject("Anim");
    auto& a = o.Add<OwnHooksAnimated>();
    for (int i = 0; i < 3; ++i) engine.Step(1.f / 60);
    EXPECT_EQ(a.steps, 3);
    o.SwitchOn(false);
    engine.Step(1.f / 60);
    EXPECT_EQ(a.steps, 3);
    o.SwitchOn(true);
    engine.Step(1.f / 60);
    EXPECT_EQ(a.steps, 4);
    // Two enables: one when the component was added to a live object, one when the object was
    // switched back on. The counts are read before Destroy because the reference is not valid
    // after it.
    EXPECT_EQ(a.enabled, 2);
    EXPECT_EQ(a.disabled, 1);
    engine.Destroy(o);
    engine.Step(1.f / 60);
    EXPECT_EQ(engine.Get<AnimationSystem>().Count(), 0u) << "a destroyed one leaves the system";
}

}  // namespace
}  // namespace eng
