/*
 * Checks what happens when a level is completed, failed, paused or left through a button: panels,
 * coins, unlocked counts, analytics events, scene changes and ad requests. Start stores the level,
 * builds a small scene and runs one frame, after which a test calls the manager directly. Durable
 * reads the preference file as a new process would, so those checks prove that a value was written
 * out and not merely held in memory. Scene loads and delayed ads need further frames to show their
 * effect.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/text_label.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/ads/ads_controller.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"
#include "gp_fixture.h"
#include "platform/firebase/analytics.h"

namespace game::test {
namespace {

// Holds the few objects an outcome touches. The pointers refer to the scene built by the latest
// Start and are replaced by the next one.
class OutcomeTest : public GameplayTest {
  protected:
    // An outcome manager with its panels and labels, started for stored level `level`.
    GP_Manager& Start(int level) {
        // Stored before the manager is created, because it reads the level when it starts in the
        // frame run below.
        Prefs().SetInt("level", level);
        controls = &Obj("Controls");
        bus = &Obj("Bus");
        auto& gm = Obj("GameManager").Add<GameManager>();
        gm.Controls_Canvas = controls;
        gm.Buses = {bus};
        gm.Levels = {&Obj("Level")};
        gp = &Obj("GP").Add<GP_Manager>();
        gp->Complete_Panel = &Obj("Complete", nullptr, false);
        gp->Failed_Panel = &Obj("Failed", nullptr, false);
        gp->Pause_Panel = &Obj("Pause", nullptr, false);
        gp->points_text = &Obj("Points").Add<eng::TextLabel>();
        gp->Total_Points_text = &Obj("Total").Add<eng::TextLabel>();
        gp->Level_Number = &Obj("LevelNo").Add<eng::TextLabel>();
        // Entry i pays 10 * (i + 1) coins: level 2 earns 30 and level 5 earns 60.
        gp->Total_Points = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
        Frames(1);
        return *gp;
    }
    std::size_t Events(const char* name) {
        return engine.Get<plat::FirebaseAnalytics>().Count(name);
    }

    eng::SceneObject* controls = nullptr;
    eng::SceneObject* bus = nullptr;
    GP_Manager* gp = nullptr;
};

TEST_F(OutcomeTest, FirstFrameShowsTheLevelNumber) {
    Start(6);
    EXPECT_EQ(gp->levelno_gp, 6);
    // The stored level counts from 0 and the displayed one from 1, so 6 is shown as 7.
    EXPECT_EQ(gp->templevel, 7);
    EXPECT_EQ(gp->Level_Number->text, "7");
    EXPECT_EQ(GP_Manager::_Instance.Get(), gp);
}

TEST_F(OutcomeTest, CompletePaysCoinsAndUnlocksPerMode) {
    struct Case {
        int level;
        int level1, level2;  // stored before; -1 = absent
        int want1, want2;    // stored after; -1 = still absent
    };
    // A count grows by one and does not jump to the level played: level 3 without a stored count
    // ends at 1, and level 6 with level2 at 1 ends at 2. In these cases the levels up to 4 change
    // only level1 and those from 5 only level2.
    const Case cases[] = {
        {2, 3, 1, 4, 1},    {2, 5, 1, 5, 1},  // the highest unlocked, and an earlier one
        {3, -1, -1, 1, -1},                   // absent counts read as 0
        {4, 5, 1, 5, 1},                      // last of mode 1 unlocks nothing
        {5, 1, 1, 1, 2},    {6, 1, 1, 1, 2}, {5, 1, 3, 1, 3}, {9, 5, 5, 5, 5},  // last of mode 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Removes what the previous case stored, so that -1 really means an absent key.
        for (const char* key : {"level1", "level2"}) Prefs().DeleteKey(key);
        if (c.level1 >= 0) Prefs().SetInt("level1", c.level1);
        if (c.level2 >= 0) Prefs().SetInt("level2", c.level2);
        Prefs().SetInt("Points", 1000);
        Start(c.level).Complete();
        // For level 2 this is 30, so the wallet goes from 1000 to 1030.
        const int reward = gp->Total_Points[c.level];
        EXPECT_EQ(gp->points_text->text, std::to_string(reward));
        EXPECT_EQ(gp->Total_Points_text->text, std::to_string(1000 + reward));
        EXPECT_EQ(Durable("Points"), 1000 + reward) << "flushed at once";
        // An absent key reads as -1, the same marker the table uses.
        EXPECT_EQ(Durable("level1").value_or(-1), c.want1);
        EXPECT_EQ(Durable("level2").value_or(-1), c.want2);
        EXPECT_TRUE(gp->Complete_Panel->IsOn());
        EXPECT_FALSE(bus->IsOn()) << "the bus is switched off";
        // Empties the scene, so the next Start does not meet the managers of this case.
        for (auto* o : engine.Roots()) engine.Destroy(*o);
        Frames(1);
    }
}

TEST_F(OutcomeTest, CompleteWithoutARewardEntryStillCompletes) {
    Prefs().SetInt("Points", 5);
    Prefs().SetInt("level1", 1);
    Start(0);
    // Emptied only now, because Start fills the table.
    gp->Total_Points.clear();
    eng::LogCapture log;
    gp->Complete();
    EXPECT_TRUE(log.Contains("no coin reward for level 0"));
    EXPECT_EQ(Durable("Points"), 5);
    EXPECT_EQ(Durable("level1"), 2);
    EXPECT_TRUE(gp->Complete_Panel->IsOn());
}

TEST_F(OutcomeTest, StoredValuesNearTheIntegerLimitsStayAtTheLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Leaves room for 5 coins only, so the 60 coins of level 5 would overflow the wallet if they
    // were simply added.
    Prefs().SetInt("Points", kMax - 5);
    Prefs().SetInt("level2", kMax);
    // The displayed number would be one higher than the largest int, so it has to stop at the
    // limit.
    Start(kMax);
    EXPECT_EQ(gp->Level_Number->text, std::to_string(kMax)) << "not the wrapped -2147483648";
    gp->Complete();  // no reward entry for that level
    EXPECT_EQ(Durable("Points"), kMax - 5);
    for (auto* o : engine.Roots()) engine.Destroy(*o);
    Frames(1);

    Start(5).Complete();
    EXPECT_EQ(Durable("Points"), kMax) << "the wallet saturates";
    EXPECT_EQ(Durable("level2"), kMax) << "a count at the limit unlocks nothing more";
}

TEST_F(OutcomeTest, TheLatestPanelIsTheOneShown) {
    Start(0);
    gp->Complete();
    gp->Faild();
    EXPECT_FALSE(gp->Complete_Panel->IsOn());
    EXPECT_TRUE(gp->Failed_Panel->IsOn());
    EXPECT_EQ(Events("User Failds Level Btn"), 1u);
    gp->Paused();
    EXPECT_FALSE(gp->Failed_Panel->IsOn());
    EXPECT_TRUE(gp->Pause_Panel->IsOn());

    gp->Failed_Panel = nullptr;  // a missing panel is skipped
    gp->Faild();
    // The old panel must go even when there is none to show in its place.
    EXPECT_FALSE(gp->Pause_Panel->IsOn());
}

TEST_F(OutcomeTest, PauseThenResume) {
    Start(0);
    gp->Paused();
    EXPECT_FALSE(controls->IsOn());
    EXPECT_EQ(Events("User Clicked Pause Btn"), 1u);
    // Stops game time, so that the value 1 after Resume shows that the button restarted it.
    engine.SetTimeScale(0);
    gp->GP_Buttons_Fun("Resume");
    EXPECT_FALSE(gp->Pause_Panel->IsOn());
    EXPECT_TRUE(controls->IsOn());
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1.f);
    EXPECT_EQ(Events("User Clicked Resume Btn"), 1u);
}

TEST_F(OutcomeTest, NextStoresTheFlagBeforeTheMenuStarts) {
    Start(1);
    engine.SetTimeScale(0);
    gp->GP_Buttons_Fun("Next");
    EXPECT_EQ(Durable("Next_Level"), 1) << "on disk before the scene changes";
    EXPECT_EQ(engine.ActiveSceneName(), "GamePlay") << "the load waits for the end of the frame";
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1.f);
    Frames(1);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    EXPECT_EQ(Prefs().GetInt("Next_Level"), 1);
    // Next and Home lead to the same scene, but only Home is counted as a Home click.
    EXPECT_EQ(Events("User Clicked Home Btn"), 0u);
}

TEST_F(OutcomeTest, HomeAndRestartLoadTheirScenes) {
    Start(1);
    gp->GP_Buttons_Fun("Restart");
    Frames(1);
    EXPECT_EQ(engine.ActiveSceneName(), "GamePlay");
    // The reload keeps the scene name, so the name alone proves nothing; the empty instance shows
    // that the old manager is gone.
    EXPECT_FALSE(GP_Manager::_Instance) << "the scene was loaded afresh";
    EXPECT_EQ(Events("User Clicked Restart Gamee Btn"), 1u);

    // The reload removed the objects, so gp, bus and controls are stale until Start builds new
    // ones.
    Start(1);
    gp->GP_Buttons_Fun("Home");
    Frames(1);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    EXPECT_EQ(Events("User Clicked Home Btn"), 1u);
}

TEST_F(OutcomeTest, UnknownButtonDoesNothing) {
    Start(1);
    // The known buttons leave the scale at 1 in the tests above, so 0.5 surviving shows that none
    // of them was matched.
    engine.SetTimeScale(0.5f);
    // Names must match exactly: lower case, a trailing space and an empty name are all ignored.
    for (const char* name : {"home", "Next ", "", "Quit"}) gp->GP_Buttons_Fun(name);
    Frames(1);
    EXPECT_EQ(engine.ActiveSceneName(), "GamePlay");
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 0.5f);
    EXPECT_FALSE(Prefs().HasKey("Next_Level"));
}

TEST_F(OutcomeTest, SteeringSchemeCyclesWheelTiltButtons) {
    Start(0);
    auto& settings = engine.Get<eng::VehicleSettings>();
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        gp->control_change_GP();
        seen += std::to_string(settings.steeringScheme);
    }
    // The fourth press gives the same scheme as the first, so the cycle has three steps: 2, 1, 0
    // and round again.
    EXPECT_EQ(seen, "2102");
    gp->Controler_GP = 0;
    // The cycle ended on 2, so the scheme is set to another value to make an unwanted change
    // visible.
    settings.steeringScheme = 1;
    gp->control_change_GP();
    EXPECT_EQ(settings.steeringScheme, 1) << "other steps do nothing";
    EXPECT_EQ(gp->Controler_GP, 0);
}

TEST_F(OutcomeTest, InterstitialFollowsThePanelOneSecondLater) {
    auto& ads = Obj("Ads").Add<AdsController>();
    ads.DebugMode = true;
    int asks = 0;
    ads.requestObserver = [&](std::string_view r) {
        // The comparison adds 1 for a match and 0 otherwise, so asks counts this one request among
        // all those reported.
        asks += r == "ShowInterstitialAd_Loading_All 0";
    };
    Start(0);
    eng::LogCapture log;
    gp->Paused();
    gp->Faild();  // a second panel within the second: still one interstitial request
    // The checks fall at 0.9 s and 1.1 s, on either side of the one-second delay.
    Seconds(0.9);
    EXPECT_EQ(asks, 0);
    Seconds(0.2);
    EXPECT_EQ(asks, 1);
    // The countdown holds the game for its 3 s, then asks the networks once.
    Seconds(3.1);
    int choices = 0;
    // Counts the lines instead of only looking for one, so a second round of asking would be
    // noticed.
    for (const auto& line : log.Lines())
        choices += line.find("No Ad Network is available") != std::string::npos;
    EXPECT_EQ(choices, 1);
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1.f);
}

// The outcome panels' facade calls, in order and with their unit indices: every panel hides the
// banners, shows 0 and 2 and asks for the loading interstitial one second of game time
// later; Resume goes back to banner 0 alone.
TEST_F(OutcomeTest, PanelsAndResumeMakeTheContractedFacadeCalls) {
    auto& ads = Obj("Ads").Add<AdsController>();
    std::vector<std::string> requests;
    ads.requestObserver = [&](std::string_view r) { requests.emplace_back(r); };
    Start(0);
    // Drops what was requested during Start, so the lists below hold only the panel's own calls.
    requests.clear();

    const std::vector<std::string> panel = {"HideAllBanners_Max", "ShowBannerAd_Max 0",
                                            "ShowBannerAd_Max 2"};
    gp->Complete();
    EXPECT_EQ(requests, panel);
    engine.SetTimeScale(0);  // an ad countdown holds game time: the interstitial waits
    // The frames still run, but at scale 0 no game time passes. The delay begins to count after
    // the scale returns to 1 and ends between 0.9 s and 1.1 s from there.
    Seconds(2);
    EXPECT_EQ(requests, panel);
    engine.SetTimeScale(1);
    Seconds(0.9);
    EXPECT_EQ(requests, panel);
    Seconds(0.2);
    std::vector<std::string> want = panel;
    want.emplace_back("ShowInterstitialAd_Loading_All 0");
    EXPECT_EQ(requests, want);

    requests.clear();
    gp->Paused();
    EXPECT_EQ(requests, panel);
    gp->GP_Buttons_Fun("Resume");
    // The list was not cleared after Paused, so Resume's two calls follow the panel's three. No
    // time is stepped in between, which is why the new interstitial does not appear.
    want = panel;
    want.insert(want.end(), {"HideAllBanners_Max", "ShowBannerAd_Max 0"});
    EXPECT_EQ(requests, want);
}

}  // namespace
}  // namespace game::test
