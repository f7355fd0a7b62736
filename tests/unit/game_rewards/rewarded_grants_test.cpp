// The rewarded-grant components on small objects built in code: the level reward's count
// rule and single use, the keyed overlays, the weather lock and the ready check's polling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "game/ads/ads_controller.h"
#include "game/rewards/reward_button_lvls.h"
#include "game/rewards/reward_given.h"
#include "game/rewards/reward_ready_check.h"
#include "game/rewards/weather_unlock.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

// One frame at 60 per second. Run divides by it, so changing it alters the number of frames but
// hardly the simulated time.
constexpr float kStep = 1.f / 60;

class RewardedGrantsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.Install(eng::Prefs::Open(dir / "prefs.sqlite")); }

    eng::Prefs& Prefs() { return eng::PrefsOf(engine); }
    // Rounds up to whole frames, so a wait is not cut short: Run(kStep) is exactly one step and
    // Run(1) is 60.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::ceil(seconds / kStep)); ++i) engine.Step(kStep);
    }

    // A level button with its three children (unlocked look, passed mark, unlock offer).
    Reward_Given& LevelButton(GameMode mode, int lvlnum) {
        eng::SceneObject& o = engine.CreateObject("Level");
        o.Add<eng::Button>().interactable = false;
        // The order is part of the set-up: the tests reach the unlock offer as Child(2), so a new
        // child belongs at the end.
        for (const char* child : {"Unlocked", "Passed", "UnlockOffer"})
            engine.CreateObject(child, &o);
        auto& r = o.Add<Reward_Given>();
        r.currentMode = mode;
        r.LVLNUM = lvlnum;
        return r;
    }

    // Declared before the engine, so it is destroyed after it: the directory outlives the engine
    // that holds the prefs file open.
    test_support::ScratchDir dir{"grants"};
    test_support::PhoneEngine engine;
};

// The rule in the table is the larger of the stored count and LVLNUM + 1, with an absent count
// read as 1. Stored 2 with button 2 gives 3, stored 4 with button 1 stays 4, and an absent count
// with button 0 stays 1.
TEST_F(RewardedGrantsTest, LevelRewardRaisesTheCountToItsButtonOnce) {
    struct Case {
        GameMode mode;
        const char* key;
        int stored;  // 0: absent
        int lvlnum;
        int expected;
    };
    const Case cases[] = {
        {GameMode::Mode1, "level1", 2, 2, 3},
        {GameMode::Mode1, "level1", 4, 1, 4},  // below the count: unchanged
        {GameMode::Mode2, "level2", 0, 1, 2},  // absent counts as 1
        {GameMode::Mode2, "level2", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.lvlnum));
        // The cases share one prefs store. Without the reset the last case would start from the 2
        // left by the third and not from an absent key.
        Prefs().DeleteKey("level1");
        Prefs().DeleteKey("level2");
        if (c.stored) Prefs().SetInt(c.key, c.stored);
        // Puts the starting state on disk, so in the first case a 3 read back from the file can
        // come only from the grant's own save.
        Prefs().Flush();
        Reward_Given& r = LevelButton(c.mode, c.lvlnum);
        r.OnRewardGiven();
        EXPECT_EQ(Prefs().GetInt(c.key), c.expected);
        // Reads the file by its path and not through the engine's prefs, so a value held only in
        // memory would not pass.
        EXPECT_EQ(std::get<int>(*eng::Prefs::ReadDurable(dir / "prefs.sqlite", c.key)), c.expected)
            << "saved at once";
        EXPECT_TRUE(r.Get<eng::Button>()->interactable);
        EXPECT_FALSE(r.GetObject().Child(2)->IsOn()) << "the offer goes";
        // The mode going back to None is what makes the reward single use; the next test grants
        // again from this state.
        EXPECT_EQ(r.currentMode, GameMode::None);
    }
}

TEST_F(RewardedGrantsTest, ASecondGrantOnlyWarnsAndReenablesTheButton) {
    Prefs().SetInt("level1", 1);
    Reward_Given& r = LevelButton(GameMode::Mode1, 3);
    r.OnRewardGiven();
    // The first grant raised the count from 1 to 4. Setting it to 2 makes a repeated grant
    // visible, as it would bring back the 4.
    Prefs().SetInt("level1", 2);
    r.Get<eng::Button>()->interactable = false;
    eng::LogCapture log;
    r.OnRewardGiven();
    EXPECT_TRUE(log.Contains("No valid game mode selected for reward."));
    EXPECT_EQ(Prefs().GetInt("level1"), 2);
    EXPECT_TRUE(r.Get<eng::Button>()->interactable);
}

// The fixture creates no AdsController, so asking for an ad must leave the reward unspent: the
// mode stays, no key is written and the lock stays on.
TEST_F(RewardedGrantsTest, WithoutAFacadeNoShowOperationGrants) {
    Reward_Given& r = LevelButton(GameMode::Mode1, 3);
    r.ShowReward();
    eng::SceneObject& lock = engine.CreateObject("Lock");
    auto& w = lock.Add<WeatherUnlock>();
    w.Weather = &lock.Add<eng::Button>();
    w.Weather_Unlock_Add();
    // A second of frames gives a delayed grant time to show up before the checks.
    Run(1);
    EXPECT_EQ(r.currentMode, GameMode::Mode1);
    EXPECT_FALSE(Prefs().HasKey("level1"));
    EXPECT_TRUE(lock.IsOn());
    // Calling the unlock directly does open the lock, so the earlier check did not pass merely
    // because the lock cannot open.
    w.WeatherUnlock1();
    EXPECT_FALSE(lock.IsOn());
}

TEST_F(RewardedGrantsTest, KeyedOverlaysGuardTheirParentButton) {
    struct Case {
        int number;
        bool storedBefore;
        bool unlocked;
    };
    for (const Case c : {Case{0, false, true}, Case{16, false, true}, Case{3, false, false},
                         Case{3, true, true}}) {
        SCOPED_TRACE(c.number);
        Prefs().DeleteKey("Level3");
        if (c.storedBefore) Prefs().SetInt("Level3", 1);
        eng::SceneObject& parent = engine.CreateObject("Guarded");
        auto& button = parent.Add<eng::Button>();
        // The guard is given a number but no button; it has to find the one on its parent, so the
        // parent link is required.
        eng::SceneObject& overlay = engine.CreateObject("Overlay", &parent);
        auto& guard = overlay.Add<Reward_Button_Lvls>();
        guard.Btn_Num = c.number;
        Run(kStep);
        EXPECT_EQ(button.interactable, c.unlocked);
        EXPECT_EQ(overlay.IsOn(), !c.unlocked);
        // In the first case Btn_Num is 0, yet Level16 reads 1 as well: one overlay stores both of
        // the keys that are open from the start.
        EXPECT_EQ(Prefs().GetInt("Level0"), 1);
        EXPECT_EQ(Prefs().GetInt("Level16"), 1);
        if (!c.unlocked) {
            guard.Reward_Lvl_ShowGiven();
            EXPECT_TRUE(button.interactable);
            EXPECT_FALSE(overlay.IsOn());
            EXPECT_EQ(Prefs().GetInt("Level3"), 1);
            // Unlike the level reward, this grant does not save by itself; the 1 is in memory
            // while the file still lacks the key.
            EXPECT_FALSE(eng::Prefs::ReadDurable(dir / "prefs.sqlite", "Level3"))
                << "kept for the next save";
        }
    }
}

TEST_F(RewardedGrantsTest, ReadyCheckHidesChildrenUntilAPollFindsTheAd) {
    eng::SceneObject& o = engine.CreateObject("Rewarded");
    // Kept off while it is built, so the check first runs with its children in place and
    // RecheckTime set.
    o.SwitchOn(false);
    auto& button = o.Add<eng::Button>();
    eng::SceneObject& icon = engine.CreateObject("Icon", &o);
    eng::SceneObject& glow = engine.CreateObject("Glow", &icon);
    glow.SwitchOn(false);  // switched-off descendants are collected too
    auto& check = o.Add<RewardReadyCheck>();
    check.RecheckTime = 2;
    o.SwitchOn(true);
    EXPECT_EQ(check.RewardedBtn.Get(), &button) << "the button on the same object";
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(icon.IsOn());
    // The object itself comes first, then Icon and the nested Glow.
    ASSERT_EQ(check.heirarchy.size(), 3u);
    EXPECT_EQ(check.heirarchy[0].Get(), &o);
    engine.SetTimeScale(0);
    Run(5);
    EXPECT_FALSE(button.interactable) << "no facade, no AdMob: the button waits";
    // Switched off and on again: a fresh wait, children collected again.
    o.SwitchOn(false);
    o.SwitchOn(true);
    EXPECT_FALSE(button.interactable);
    // Still 3 and not 6: the list is rebuilt on switching on, not appended to.
    EXPECT_EQ(check.heirarchy.size(), 3u);
}

}  // namespace
}  // namespace game
