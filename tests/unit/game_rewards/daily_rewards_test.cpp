// The reward calendar on a small panel built in code: seven tiles, a claim button, day and
// reward labels and a result panel. Without a menu in the scene, day 7 has no bus to give.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/rewards/daily_rewards.h"
#include "game/rewards/local_date.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

constexpr float kStep = 1.f / 60;

// Each test seeds the store first, then calls Build, because the calendar reads its day and last
// claim date when it starts. The date is pinned, so results do not depend on the machine's clock.
class DailyRewardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before any use of Prefs(), which looks the store up in the engine.
        engine.Install(eng::Prefs::Open(dir / "prefs.sqlite"));
        SetToday("2026-03-10");
    }

    // A failed assertion here leaves only this helper. The test is marked as failed but goes on
    // running.
    void SetToday(const char* date) { ASSERT_TRUE(engine.Get<eng::Device>().SetLocalDate(date)); }
    eng::Prefs& Prefs() { return eng::PrefsOf(engine); }

    // Builds the calendar and runs its first frame.
    DailyRewards& Build() {
        panel = &engine.CreateObject("DailyRewardPanel");
        // Starts closed, so an open panel after the first frame shows that the calendar opened it.
        panel->SwitchOn(false);
        auto& claim = engine.CreateObject("Claim", panel).Add<eng::Button>();
        result = &engine.CreateObject("ResultPanel", panel);
        result->SwitchOn(false);
        auto& resultText = engine.CreateObject("ResultText", result).Add<eng::TextLabel>();
        auto& dayText = engine.CreateObject("DayText", panel).Add<eng::TextLabel>();
        auto& rewardText = engine.CreateObject("RewardText", panel).Add<eng::TextLabel>();
        for (int d = 0; d < 7; ++d) {
            eng::SceneObject& tile = engine.CreateObject("Day_" + std::to_string(d + 1), panel);
            tile.Add<eng::Image>();
            eng::SceneObject& title = engine.CreateObject("Title", &tile);
            title.Add<eng::TextLabel>();
            title.SwitchOn(false);  // dimmed too, although switched off
            tiles.push_back(&tile);
        }
        eng::SceneObject& host = engine.CreateObject("DailyRewards");
        // The host stays off until the references below are filled in. The calendar attaches its
        // listener to the claim button when it is enabled, so claimButton has to be set by then.
        host.SwitchOn(false);
        auto& d = host.Add<DailyRewards>();
        d.claimButton = &claim;
        d.dailyRewardPanel = panel;
        d.resultPanel = result;
        d.resultText = &resultText;
        d.dayText = &dayText;
        d.rewardText = &rewardText;
        // Tiles are passed in day order, so day d is found at index d - 1.
        for (auto* t : tiles) d.dayRewardObjects.emplace_back(t);
        host.SwitchOn(true);
        // Runs the calendar's first frame, which loads the stored state and opens the panel if a
        // claim is possible.
        engine.Step(kStep);
        rewards = &d;
        return d;
    }

    std::string ResultText() const { return rewards->resultText->text; }
    // Takes a zero-based tile index: day 3 is tile 2.
    float Alpha(int tile) const {
        return tiles[static_cast<std::size_t>(tile)]->Get<eng::Image>()->color.a;
    }
    // The title is the tile's first child, and its label can be read even though the object is
    // switched off.
    float TitleAlpha(int tile) const {
        return tiles[static_cast<std::size_t>(tile)]->Child(0)->Get<eng::TextLabel>()->color.a;
    }
    // Rounds to whole frames, so 1.9 seconds becomes 114 steps and 0.2 becomes 12.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Step(kStep);
    }

    test_support::ScratchDir scratch{"daily"};  // outlives the engine and its store
    // Initialised from scratch, so it has to be declared after it. Members are built in
    // declaration order and destroyed in reverse, which also lets the engine go before the
    // directory.
    const std::filesystem::path& dir = scratch.Path();
    test_support::PhoneEngine engine;
    eng::SceneObject* panel = nullptr;
    eng::SceneObject* result = nullptr;
    std::vector<eng::SceneObject*> tiles;
    DailyRewards* rewards = nullptr;
};

// One claim from a stored calendar state, on 2026-03-10.
struct ClaimCase {
    // Becomes the test name's suffix, so it may hold only letters and digits.
    const char* label;
    // The day to be claimed next, not the one claimed last: a stored 2 pays 200 and leaves 3.
    // Empty leaves the key absent, which counts as day 1.
    std::optional<int> storedDay;
    // Empty means no claim was ever made, which allows one at once.
    std::optional<const char*> lastClaim;
    bool panelShown;  // the first frame opens the panel when a claim is possible
    int dayAtStart;   // the cycle day the calendar loads
    // Added to the 50 points each case starts with, so a wallet of 50 also shows that a refused
    // claim paid nothing.
    int coinsPaid;
    int dayAfter;
    // An empty string is not a refusal. The out-of-range day uses it for a claim that is accepted
    // but has nothing to announce.
    const char* message;  // nullptr: the claim is refused
};

class ClaimTable : public DailyRewardsTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTable, ClaimsFromStoredState) {
    const ClaimCase& c = GetParam();
    Prefs().SetInt("Points", 50);
    if (c.storedDay) Prefs().SetInt(DailyRewards::CurrentDayKey, *c.storedDay);
    if (c.lastClaim) Prefs().SetString(DailyRewards::LastClaimDateKey, *c.lastClaim);
    DailyRewards& d = Build();
    EXPECT_EQ(panel->IsOn(), c.panelShown);
    EXPECT_EQ(d.GetCurrentDay(), c.dayAtStart);
    EXPECT_EQ(d.claimButton->interactable, c.message != nullptr);

    // Capturing starts after Build, so the messages checked below come from the claim and not from
    // start-up.
    eng::LogCapture log;
    d.ClaimReward();
    EXPECT_EQ(Prefs().GetInt("Points"), 50 + c.coinsPaid);
    EXPECT_EQ(d.GetCurrentDay(), c.dayAfter);
    EXPECT_EQ(Prefs().GetInt(DailyRewards::CurrentDayKey, 1), c.dayAfter);
    if (c.message) {
        // An accepted claim records today's date even when it pays no coins, as on day 7 without a
        // menu, so a second claim on that day is refused.
        EXPECT_EQ(Prefs().GetString(DailyRewards::LastClaimDateKey), "2026-03-10");
        EXPECT_TRUE(result->IsOn());
        EXPECT_EQ(ResultText(), c.message);
        EXPECT_FALSE(d.claimButton->interactable);
        EXPECT_TRUE(log.Contains("Claiming Daily Reward Day: " + std::to_string(c.dayAtStart)));
    } else {
        EXPECT_TRUE(log.Contains("Daily Reward already claimed today."));
        EXPECT_FALSE(result->IsOn());
    }
}

// The last claim date decides whether a claim is allowed, and the stored day decides what it pays.
// A date equal to today refuses, even with a time part after it, and an earlier one keeps the day
// however long the gap. A later or invalid date restarts at day 1. For example, day 6 last claimed
// on 2026-03-05 pays 500, giving 550 points, and moves on to day 7.
INSTANTIATE_TEST_SUITE_P(
    Calendar, ClaimTable,
    ::testing::Values(
        ClaimCase{"FirstClaim", {}, {}, true, 1, 100, 2, "You Claimed 100 Coins!"},
        ClaimCase{"SameDayRefused", 3, "2026-03-10", false, 3, 0, 3, nullptr},
        ClaimCase{"YesterdayPaysNextDay", 2, "2026-03-09", true, 2, 200, 3,
                  "You Claimed 200 Coins!"},
        // Missed days keep the cycle: day 6 claimed later is still day 6, then 7.
        ClaimCase{"MissedDaysKeepCycle", 6, "2026-03-05", true, 6, 500, 7,
                  "You Claimed 500 Coins!"},
        ClaimCase{"AcrossYearEnd", 5, "2025-12-31", true, 5, 400, 6, "You Claimed 400 Coins!"},
        // The clock was set back: the cycle starts again and a claim is allowed at once.
        ClaimCase{"LastClaimAfterToday", 5, "2026-03-12", true, 1, 100, 2,
                  "You Claimed 100 Coins!"},
        ClaimCase{"UnparsableDate", 4, "10/03/2026x", true, 1, 100, 2, "You Claimed 100 Coins!"},
        ClaimCase{"ImpossibleDate", 4, "2026-02-30", true, 1, 100, 2, "You Claimed 100 Coins!"},
        ClaimCase{"DateWithTimePart", 3, "2026-03-10 08:15:00", false, 3, 0, 3, nullptr},
        // Day 7 without a menu in the scene: nothing to unlock, the day is still used up.
        ClaimCase{"Day7WithoutMenu", 7, "2026-03-09", true, 7, 0, 1,
                  "All Buses Are Already Unlocked!"},
        ClaimCase{"DayOutOfRange", 9, "2026-03-09", true, 9, 0, 1, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DailyRewardsTest, ResultPanelClosesTheCalendarAfterItsDuration) {
    Build();
    ASSERT_TRUE(panel->IsOn());
    EXPECT_TRUE(rewards->claimButton->Click())
        << "the claim button carries the calendar's listener";
    EXPECT_EQ(Prefs().GetInt("Points"), 100);
    // The result panel stays for about two seconds. It is still up after 114 frames and gone after
    // 126, and the calendar closes together with it.
    Seconds(1.9);
    EXPECT_TRUE(result->IsOn());
    Seconds(0.2);
    EXPECT_FALSE(result->IsOn());
    EXPECT_FALSE(panel->IsOn());
}

TEST_F(DailyRewardsTest, ASecondMessageReplacesTheFirstAndRestartsItsTime) {
    Build();
    rewards->ShowResultPanel("first");
    Seconds(1.5);
    rewards->ShowResultPanel("second");
    EXPECT_EQ(ResultText(), "second");
    // Three seconds after the first message its own two-second timer would long have closed the
    // panel. The second message is only 1.5 seconds old here.
    Seconds(1.5);
    EXPECT_TRUE(result->IsOn()) << "the first routine was stopped";
    // Brings the second message to 2.1 seconds, just past its duration.
    Seconds(0.6);
    EXPECT_FALSE(result->IsOn());
}

TEST_F(DailyRewardsTest, ClaimsOnConsecutiveDaysWalkTheCycleAndWrap) {
    Build();
    // One entry per claim, starting at day 1. The seventh is 0 because day 7 gives a vehicle and
    // no coins, and the eighth is day 1 again, which leaves day 2 as the next to claim.
    const int expected[] = {100, 200, 250, 300, 400, 500, 0, 100};
    int total = 0;
    for (int day = 0; day < 8; ++day) {
        // Advances the device date by one day per claim, from 10 to 17 March, so no month boundary
        // is crossed. Without it, the second claim would be refused as already made today.
        SetToday(FormatLocalDate({2026, 3, 10 + day}).c_str());
        // The calendar does not have to be rebuilt for a new date; a refresh evaluates the stored
        // state against it.
        rewards->RefreshDailyReward();
        ASSERT_TRUE(panel->IsOn()) << "day " << day;
        rewards->ClaimReward();
        total += expected[day];
        EXPECT_EQ(Prefs().GetInt("Points"), total) << "day " << day;
    }
    EXPECT_EQ(rewards->GetCurrentDay(), 2);
}

TEST_F(DailyRewardsTest, StoredValuesNearTheIntegerLimitsStayInRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Ten below the limit, so adding day 1's 100 coins would overflow an int. The sum has to stop
    // at the limit.
    Prefs().SetInt("Points", kMax - 10);
    Prefs().SetInt(DailyRewards::CurrentDayKey, 1);
    Prefs().SetString(DailyRewards::LastClaimDateKey, "2026-03-09");
    Build();
    rewards->ClaimReward();
    EXPECT_EQ(Prefs().GetInt("Points"), kMax) << "the wallet saturates";

    // A day counter at the limit starts the cycle again rather than wrapping negative.
    Prefs().SetInt(DailyRewards::CurrentDayKey, kMax);
    // The claim above used up 10 March, so the date must move on before another claim is accepted.
    SetToday("2026-03-11");
    rewards->RefreshDailyReward();
    rewards->ClaimReward();
    // Adding one to the largest int would overflow, so the counter has to be checked before it is
    // advanced.
    EXPECT_EQ(rewards->GetCurrentDay(), 1);
}

TEST_F(DailyRewardsTest, TilesShowTheCurrentDayOpaqueAndTheOthersDull) {
    Prefs().SetInt(DailyRewards::CurrentDayKey, 3);
    Prefs().SetString(DailyRewards::LastClaimDateKey, "2026-03-09");
    Build();
    for (int k = 0; k < 7; ++k) {
        // Day 3 is tile 2, which stays fully opaque while the other six drop to 0.45.
        const float want = k == 2 ? 1.f : 0.45f;
        EXPECT_FLOAT_EQ(Alpha(k), want) << "tile " << k;
        EXPECT_FLOAT_EQ(TitleAlpha(k), want) << "switched-off label of tile " << k;
        EXPECT_TRUE(tiles[static_cast<std::size_t>(k)]->IsOn());
    }
    EXPECT_EQ(rewards->dayText->text, "DAY 3");
    EXPECT_EQ(rewards->rewardText->text, "250");
    // Changing the stored day and refreshing is enough to move the highlight. Tile 6 must brighten
    // and the former tile 2 must dim again.
    Prefs().SetInt(DailyRewards::CurrentDayKey, 7);
    rewards->RefreshDailyReward();
    // Day 7 gives a vehicle, so the label shows a word instead of a coin amount.
    EXPECT_EQ(rewards->rewardText->text, "VEHICLE");
    EXPECT_FLOAT_EQ(Alpha(6), 1.f);
    EXPECT_FLOAT_EQ(Alpha(2), 0.45f);
}

TEST_F(DailyRewardsTest, ResetForgetsTheCalendar) {
    Prefs().SetInt(DailyRewards::CurrentDayKey, 5);
    // Today's date blocks a claim, so the button can become usable again only through the reset.
    Prefs().SetString(DailyRewards::LastClaimDateKey, "2026-03-10");
    Prefs().SetInt(DailyRewards::NextDay7VehicleKey, 3);
    Build();
    ASSERT_FALSE(rewards->CanClaimToday());
    eng::LogCapture log;
    rewards->ResetDailyRewards();
    EXPECT_FALSE(Prefs().HasKey(DailyRewards::CurrentDayKey));
    EXPECT_FALSE(Prefs().HasKey(DailyRewards::LastClaimDateKey));
    EXPECT_FALSE(Prefs().HasKey(DailyRewards::NextDay7VehicleKey));
    // With the key removed, the calendar falls back to day 1 without being rebuilt.
    EXPECT_EQ(rewards->GetCurrentDay(), 1);
    EXPECT_TRUE(rewards->claimButton->interactable);
    EXPECT_TRUE(log.Contains("Daily Rewards Reset!"));
    EXPECT_FALSE(eng::Prefs::ReadDurable(dir / "prefs.sqlite", DailyRewards::CurrentDayKey))
        << "saved";
}

TEST_F(DailyRewardsTest, ClaimIsDurableAtOnce) {
    Build();
    rewards->ClaimReward();
    // Reads the database file itself instead of the engine's open store, so a value held only in
    // memory would not be found.
    auto day = eng::Prefs::ReadDurable(dir / "prefs.sqlite", DailyRewards::CurrentDayKey);
    auto points = eng::Prefs::ReadDurable(dir / "prefs.sqlite", "Points");
    // Both reads must succeed before the optionals are dereferenced below.
    ASSERT_TRUE(day && points);
    EXPECT_EQ(std::get<int>(*day), 2);
    EXPECT_EQ(std::get<int>(*points), 100);
}

TEST_F(DailyRewardsTest, DisabledCalendarNoLongerHearsTheClaimButton) {
    Build();
    // Disabling detaches the calendar's listener but leaves the button working, so the click still
    // succeeds and pays nothing.
    rewards->SetEnabled(false);
    EXPECT_TRUE(rewards->claimButton->Click());
    EXPECT_EQ(Prefs().GetInt("Points"), 0);
    // Enabling attaches the listener again, and the next click pays day 1.
    rewards->SetEnabled(true);
    rewards->claimButton->Click();
    EXPECT_EQ(Prefs().GetInt("Points"), 100);
}

TEST_F(DailyRewardsTest, UnreadableDeviceDateRefusesTheClaimAndKeepsTheCycle) {
    Prefs().SetInt(DailyRewards::CurrentDayKey, 4);
    Prefs().SetString(DailyRewards::LastClaimDateKey, "2026-03-09");
    Build();
    // Written straight to the field, since SetToday asserts that the device accepts the date.
    engine.Get<eng::Device>().localDate = "not a date";
    eng::LogCapture log;
    // An unreadable stored date restarts the cycle, but an unreadable device date gives nothing to
    // compare with. The claim is refused and the day, the last claim date and the points keep
    // their values.
    rewards->ClaimReward();
    EXPECT_EQ(Prefs().GetInt("Points"), 0);
    EXPECT_EQ(Prefs().GetString(DailyRewards::LastClaimDateKey), "2026-03-09");
    EXPECT_EQ(Prefs().GetInt(DailyRewards::CurrentDayKey), 4);
    EXPECT_TRUE(log.Contains("is not a date"));
}

// A date needs two-digit months and days and must exist in the calendar: 29 February passes in
// 2024, a leap year, and fails in 2023. Text after the tenth character is accepted when it starts
// a time part, as in "T23:59", but a stray "x" is refused.
TEST(LocalDate, ParsesOnlyRealDates) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"2026-03-10", true},  {"2024-02-29", true},       {"2023-02-29", false},
                 {"2026-13-01", false}, {"2026-00-10", false},      {"2026-3-10", false},
                 {"", false},           {"2026-03-10T23:59", true}, {"2026-03-10x", false},
                 {"abcd-ef-gh", false}};
    for (const Case& c : cases) EXPECT_EQ(ParseLocalDate(c.text).has_value(), c.ok) << c.text;
    // Formatting gives back the date alone, so the time part is dropped.
    EXPECT_EQ(FormatLocalDate(*ParseLocalDate("2026-03-10T08:00")), "2026-03-10");
    // The year outweighs month and day: 31 December 2025 sorts before 1 January 2026. Telling
    // earlier claims from later ones depends on this order.
    EXPECT_LT(*ParseLocalDate("2025-12-31"), *ParseLocalDate("2026-01-01"));
}

}  // namespace
}  // namespace game
