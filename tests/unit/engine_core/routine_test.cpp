/*
 * Checks coroutines and delayed calls owned by a component, by stepping an engine a known number
 * of frames. The component's routines leave text marks or count ticks as they pass each wait, and
 * the tests compare these with the frames run. Steps are a sixtieth of a second unless a test says
 * otherwise, so 30 frames make half a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {
namespace {

class Runner : public Component {
  public:
    std::vector<std::string> marks;

    Routine GameWait(double s) {
        marks.push_back("start");
        co_await WaitSeconds(s);
        marks.push_back("game");
    }
    Routine RealWait(double s) {
        co_await WaitRealSeconds(s);
        marks.push_back("real");
    }
    Routine Inner() {
        marks.push_back("inner-start");
        co_await NextFrame();
        marks.push_back("inner-end");
    }
    Routine Outer() {
        co_await Inner();
        marks.push_back("outer-end");
    }
    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
    // The count rises after the wait, so starting the routine adds nothing and ticks equals the
    // number of frames in which it was resumed.
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
    int ticks = 0;
};

struct RoutineTest : ::testing::Test {
    Engine e;
    Runner* r = nullptr;
    void SetUp() override { r = &e.CreateObject("R").Add<Runner>(); }
    void Frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
};

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    r->StartRoutine(r->GameWait(1));
    EXPECT_EQ(r->marks, (std::vector<std::string>{"start"}));
}

TEST_F(RoutineTest, GameWaitEndsOnTimeAtScaleOneAndStandsStillAtZero) {
    r->StartRoutine(r->GameWait(1));
    // 59 frames fall just short of one second and the 60th completes it, which pins the wait to
    // the exact frame.
    Frames(59);
    EXPECT_EQ(r->marks.size(), 1u);
    Frames(1);
    EXPECT_EQ(r->marks.back(), "game");

    r->marks.clear();
    // The wait starts before time is frozen. The 600 frozen frames count for nothing, and the full
    // 30 are still needed afterwards.
    r->StartRoutine(r->GameWait(0.5));
    e.SetTimeScale(0);
    Frames(600);
    EXPECT_EQ(r->marks.size(), 1u) << "game time is frozen";
    e.SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(r->marks.back(), "game");
}

TEST_F(RoutineTest, RealWaitRunsWhileGameTimeIsFrozen) {
    e.SetTimeScale(0);
    r->StartRoutine(r->RealWait(0.5));
    Frames(30);
    EXPECT_EQ(r->marks, (std::vector<std::string>{"real"}));
}

// Inner starts within Outer's own start, and Outer goes on in the same frame in which Inner ends:
// handing back control costs no extra frame.
TEST_F(RoutineTest, NestedRoutineRunsInline) {
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->marks, (std::vector<std::string>{"inner-start"}));
    Frames(1);
    EXPECT_EQ(r->marks, (std::vector<std::string>{"inner-start", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, RoutinesDieWithSwitchOffDestroyAndStop) {
    r->StartRoutine(r->Forever());
    Frames(3);
    EXPECT_EQ(r->ticks, 3);
    // Switching the object on again does not revive the routine; it has to be started anew.
    r->GetObject().SwitchOn(false);
    r->GetObject().SwitchOn(true);
    Frames(3);
    EXPECT_EQ(r->ticks, 3) << "switching the object off ends its routines";

    RoutineHandle h = r->StartRoutine(r->Forever());
    Frames(2);
    r->StopRoutine(h);
    Frames(2);
    EXPECT_EQ(r->ticks, 5);

    int afterDestroy = 0;
    Ref<Runner> ref = r;
    r->StartRoutine(r->Forever());
    // Due after 0.05 s, about three frames. The seven frames run after the destroy go well past
    // that, so a call that had survived would have run.
    r->CallLater("late", 0.05, [&] { ++afterDestroy; });
    // The object lives until the end of the next step, so the Ref is tested only after a frame.
    // From then on r must not be used.
    e.Destroy(r->GetObject());
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(e.FindComponent<Runner>(true), nullptr);
    Frames(6);  // under the sanitizer, resuming into the freed component would be caught
    EXPECT_EQ(afterDestroy, 0) << "a destroyed component's delayed calls are cancelled";
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    LogCapture logs;
    // The failing routine starts first and throws in the first frame. Two ticks from the other
    // show that it missed neither that frame nor the next.
    r->StartRoutine(r->Failing());
    r->StartRoutine(r->Forever());
    Frames(2);
    EXPECT_TRUE(logs.Contains("routine failed"));
    EXPECT_EQ(r->ticks, 2);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    LogCapture logs;
    r->GetObject().SwitchOn(false);
    // The refused start returns a handle that tests false.
    EXPECT_FALSE(r->StartRoutine(r->Forever()));
}

TEST_F(RoutineTest, DelayedCallsRunInOrderAndCancelByKey) {
    std::vector<int> order;
    // "b" is added first but due later, so the result shows order by due time: "a" after 15
    // frames, "b" after 30. The 31st frame allows for rounding.
    r->CallLater("b", 0.5, [&] { order.push_back(2); });
    r->CallLater("a", 0.25, [&] { order.push_back(1); });
    r->CallLater("c", 0.5, [&] { order.push_back(3); });
    r->CancelCalls("c");
    EXPECT_TRUE(r->IsCallPending("b"));
    EXPECT_FALSE(r->IsCallPending("c"));
    Frames(31);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(r->IsCallPending("b"));
}

TEST_F(RoutineTest, DelayedCallThatSchedulesMoreAndThrowsIsReportedByItsKey) {
    LogCapture logs;
    int more = 0;
    // The 64 calls made before the throw stay scheduled. They are due after 0.1 s, six frames, and
    // the seven frames below include one to spare.
    r->CallLater("k", 0, [&] {
        // Enough new calls to move the list; then the failure names the running call.
        for (int i = 0; i < 64; ++i) r->CallLater("more", 0.1, [&] { ++more; });
        throw std::runtime_error("late failure");
    });
    Frames(1);
    EXPECT_TRUE(logs.Contains("k on /R: late failure")) << logs.Lines().front();
    Frames(7);
    EXPECT_EQ(more, 64);
}

TEST_F(RoutineTest, DelayedCallsFollowGameTime) {
    int ran = 0;
    r->CallLater("x", 0.1, [&] { ++ran; });
    e.SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(ran, 0);
    e.SetTimeScale(1);
    Frames(7);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace eng
