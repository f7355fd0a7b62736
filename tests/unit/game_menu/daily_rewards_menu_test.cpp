// The reward calendar inside the menu scene: day 7 unlocks the garage's buses in turn.
#include "engine/core/log.h"
#include "menu_fixture.h"

namespace game::test {
namespace {

class Day7Test : public MenuTest {
  protected:
    // Loads the menu with day 7 due today.
    DailyRewards& LoadOnDay7() {
        Prefs().SetInt(DailyRewards::CurrentDayKey, 7);
        // This is the day before the fixture's current date, so the streak is unbroken and today's
        // claim is open.
        Prefs().SetString(DailyRewards::LastClaimDateKey, "2026-03-09");
        Load();
        return *DailyRewards::Instance;
    }
    std::string Result() { return Text("Canvas/DailyRewardPanel/ResultPanel/ResultText"); }
};

TEST_F(Day7Test, FourBusesUnlockOneTwoThreeThenOneAgain) {
    DailyRewards& d = LoadOnDay7();
    EXPECT_EQ(Prefs().GetInt("Bus_1IsUnlock"), 1)
        << "the first bus is guaranteed on the first frame";
    // The cycle runs over 1 to 3 and skips index 0, the bus that is owned from the start. After 3
    // the stored next bus wraps to 1, so the fourth claim names bus 1 again although it is already
    // unlocked.
    const struct {
        int bus;
        int next;
    } steps[] = {{1, 2}, {2, 3}, {3, 1}, {1, 2}};
    int day = 10;
    for (const auto& s : steps) {
        SCOPED_TRACE("bus " + std::to_string(s.bus));
        // A claim on day 7 sets the day back to 1, so each round puts 7 back and refreshes the
        // component before claiming.
        Prefs().SetInt(DailyRewards::CurrentDayKey, 7);
        d.RefreshDailyReward();
        d.ClaimReward();
        EXPECT_EQ(Result(), "You Unlocked Bus " + std::to_string(s.bus) + "!");
        // The number in the message is an index into Vehicles: bus 1 is Vehicles[1], named Bus_2,
        // so its key is "Bus_2IsUnlock".
        EXPECT_EQ(
            Prefs().GetInt(menu->Vehicles[static_cast<std::size_t>(s.bus)]->name + "IsUnlock"), 1);
        EXPECT_EQ(Durable(DailyRewards::NextDay7VehicleKey), s.next);
        EXPECT_EQ(d.GetCurrentDay(), 1);
        // One claim is allowed per date, so the date moves on before the next round.
        engine.Get<eng::Device>().SetLocalDate("2026-03-" + std::to_string(++day));
    }
}

TEST_F(Day7Test, StoredNextBusOutsideTheListUnlocksBusOne) {
    // With four buses the valid values are 1 to 3. Here 0 is the first bus, 4 is just past the
    // end, and 9 and -3 lie further out.
    for (int stored : {0, 4, 9, -3}) {
        SCOPED_TRACE(stored);
        // Restarting the fixture inside the loop gives each value fresh preferences. The calls
        // stay balanced, since the framework runs SetUp before the body and TearDown after it.
        TearDown();
        SetUp();
        Prefs().SetInt(DailyRewards::NextDay7VehicleKey, stored);
        DailyRewards& d = LoadOnDay7();
        EXPECT_EQ(d.UnlockNextDay7Vehicle(), 1);
        EXPECT_EQ(Prefs().GetInt("Bus_2IsUnlock"), 1);
        EXPECT_EQ(Prefs().GetInt(DailyRewards::NextDay7VehicleKey), 2);
    }
}

TEST_F(Day7Test, OneBusLeavesNothingToUnlockButUsesTheDay) {
    DailyRewards& d = LoadOnDay7();
    // Only index 0 is left, so the cycle has no bus to hand out.
    menu->Vehicles.resize(1);
    eng::LogCapture log;
    d.ClaimReward();
    EXPECT_EQ(Result(), "All Buses Are Already Unlocked!");
    EXPECT_TRUE(log.Contains("No additional Day 7 vehicles available."));
    EXPECT_EQ(d.GetCurrentDay(), 1);
    EXPECT_EQ(Prefs().GetString(DailyRewards::LastClaimDateKey), "2026-03-10");
}

TEST_F(Day7Test, PanelOpensOnlyWhenAClaimIsPossible) {
    // With nothing stored, the first day is due and the panel opens by itself.
    Load();
    EXPECT_TRUE(On("Canvas/DailyRewardPanel"));
    ASSERT_TRUE(Press("Canvas/DailyRewardPanel/Claim"));
    EXPECT_EQ(Prefs().GetInt("Points"), 100);
    // The panel closes on its own after a claim, and 2.1 s is enough for that.
    Seconds(2.1);
    EXPECT_FALSE(On("Canvas/DailyRewardPanel"));
    Step();
    EXPECT_EQ(Text("Canvas/TotalPoints/Text"), "100");
    ASSERT_TRUE(Press("Canvas/Main_Menu_Panel/DailyReward"));
    // The press itself succeeds; it is the date of the last claim that keeps the panel shut.
    EXPECT_FALSE(On("Canvas/DailyRewardPanel")) << "already claimed today";
    engine.Get<eng::Device>().SetLocalDate("2026-03-11");
    ASSERT_TRUE(Press("Canvas/Main_Menu_Panel/DailyReward"));
    EXPECT_TRUE(On("Canvas/DailyRewardPanel"));
    EXPECT_EQ(Text("Canvas/DailyRewardPanel/DayText"), "DAY 2");
}

}  // namespace
}  // namespace game::test
