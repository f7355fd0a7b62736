/*
 * Checks the level countdown: its clock text, its link to game time and the outcome when it runs
 * out or the level is completed. The fixture puts the Timer and its label on one object and adds
 * the GameManager and GP_Manager whose controls and panels the outcome changes. Timer's Instance
 * and TimeTicking are static, and the first frame starts the clock, so a test sets totalTimeSec
 * before it runs any frames.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/text_label.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"
#include "game/gameplay/timer.h"
#include "gp_fixture.h"
#include "platform/firebase/analytics.h"

namespace game::test {
namespace {

TEST(TimerClock, FormatsMinutesAndRoundedSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {125.f, "2:05"}, {600.f, "10:00"}, {59.4f, "0:59"},
        {0.4f, "0:00"},  {61.5f, "1:02"},  // half a second rounds away from zero
        {59.6f, "0:60"},                   // the seconds are rounded after the minutes are floored
    };
    for (const Case& c : cases) EXPECT_EQ(Timer::ClockText(c.seconds), c.text) << c.seconds;
}

class TimerTest : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        controls = &Obj("Controls");
        auto& gm = Obj("GameManager").Add<GameManager>();
        gm.Controls_Canvas = controls;
        gp = &Obj("GP").Add<GP_Manager>();
        gp->Complete_Panel = &Obj("Complete", nullptr, false);
        gp->Failed_Panel = &Obj("Failed", nullptr, false);
        gp->Total_Points = {100};
        eng::SceneObject& ui = Obj("Clock");
        clock = &ui.Add<eng::TextLabel>();
        timer = &ui.Add<Timer>();
        timer->TimeText = clock;
    }

    int FailedEvents() {
        // The event name must match the logged spelling exactly, or the count stays at zero.
        return static_cast<int>(
            engine.Get<plat::FirebaseAnalytics>().Count("User Failds Level Btn"));
    }

    eng::SceneObject* controls = nullptr;
    GP_Manager* gp = nullptr;
    eng::TextLabel* clock = nullptr;
    Timer* timer = nullptr;
};

TEST_F(TimerTest, CountsDownOnGameTimeAndStandsStillAtTimeScaleZero) {
    // The extra half second is used up below, leaving about 125 s. Rounding gives 2:05 even if a
    // frame more or less has been counted.
    timer->totalTimeSec = 125.5f;
    Frames(1);
    EXPECT_EQ(Timer::Instance.Get(), timer);
    EXPECT_TRUE(Timer::TimeTicking);
    Seconds(0.5);
    EXPECT_EQ(clock->text, "2:05");
    engine.SetTimeScale(0);
    const float held = timer->totalTimeSec;
    Seconds(3);
    EXPECT_FLOAT_EQ(timer->totalTimeSec, held);
}

TEST_F(TimerTest, TimeOverFailsTheLevelOnceInTheSameFrame) {
    timer->totalTimeSec = 0.05f;
    eng::LogCapture log;
    Frames(1);  // first frame: the clock starts
    Frames(2);
    // Stops the test here if the 0.05 s have not run out, since the checks below would then say
    // nothing about time over.
    ASSERT_LE(timer->totalTimeSec, 0.f);
    EXPECT_TRUE(timer->TimeOver);
    EXPECT_EQ(clock->text, "Time Over");
    EXPECT_TRUE(gp->Failed_Panel->IsOn());
    EXPECT_FALSE(controls->IsOn());
    EXPECT_TRUE(log.Contains("timeover"));
    // Further frames run with the time already at zero, which would log more events if the failure
    // repeated.
    Seconds(2);
    EXPECT_EQ(FailedEvents(), 1) << "the level fails exactly once";
}

TEST_F(TimerTest, CompletingTheLevelStopsTheClock) {
    timer->totalTimeSec = 1.f;
    Frames(1);
    gp->Complete();
    const float left = timer->totalTimeSec;
    const std::string shown = clock->text;
    // Three seconds are more than the one second on the clock, so a clock that still ran would
    // reach time over.
    Seconds(3);
    EXPECT_FLOAT_EQ(timer->totalTimeSec, left);
    EXPECT_EQ(clock->text, shown);
    EXPECT_FALSE(timer->TimeOver);
    EXPECT_TRUE(gp->Complete_Panel->IsOn());
    EXPECT_FALSE(gp->Failed_Panel->IsOn());
    EXPECT_EQ(FailedEvents(), 0);
}

TEST_F(TimerTest, TimeOverWithoutAnOutcomeManagerReportsIt) {
    eng::LogCapture log;
    // Removed before the first frame, so the timer has no outcome manager when time runs out. The
    // label must change all the same.
    engine.Destroy(gp->GetObject());
    timer->totalTimeSec = 0.02f;
    Frames(3);
    EXPECT_EQ(clock->text, "Time Over");
    EXPECT_TRUE(log.Contains("no GP_Manager"));
}

}  // namespace
}  // namespace game::test
