// The level grids' lock display and the path from a level button to the gameplay scene.
#include "menu_fixture.h"

namespace game::test {
namespace {

// One grid's look as "UPO" per button: Unlocked look, Passed mark, unlock Offer; '-' off.
std::vector<std::string> Look(const std::vector<eng::Ref<eng::Button>>& grid) {
    std::vector<std::string> out;
    for (const auto& b : grid) {
        // The three marks are found by child position, so reordering a level button's children in
        // the scene changes what is read here.
        const eng::SceneObject& o = b->GetObject();
        std::string s = "---";
        if (o.Child(0)->IsOn()) s[0] = 'U';
        if (o.Child(1)->IsOn()) s[1] = 'P';
        if (o.Child(2)->IsOn()) s[2] = 'O';
        // Checked here so that every grid read also proves that a button can be pressed exactly
        // when it has its unlocked look.
        EXPECT_EQ(b->interactable, s[0] == 'U') << o.Path();
        out.push_back(s);
    }
    return out;
}

struct GridCase {
    // No value stands for a missing key, which is a different case from a stored 0.
    std::optional<int> count;
    std::vector<std::string> look;
};

class GridLock : public MenuTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLock, ShowsUnlockedPassedAndTheOneOffer) {
    const GridCase& c = GetParam();
    Load();
    // Both grids read their own count; the first frame has already raised 0 to 1.
    if (c.count) {
        Prefs().SetInt("level1", *c.count);
        Prefs().SetInt("level2", *c.count);
    } else {
        Prefs().DeleteKey("level1");
        Prefs().DeleteKey("level2");
    }
    // The grids are redrawn by a frame, so the new counts show after this step.
    Step();
    EXPECT_EQ(Look(menu->levelbuttons), c.look);
    EXPECT_EQ(Look(menu->levelbuttons1), c.look);
}

// A count of 2 gives "UP-", "U--", "--O": level 1 is passed, level 2 is open and level 3 carries
// the offer. At 5 no button is left to offer, and 7, beyond the grid, marks all five passed. A
// missing key looks like 1, while a stored 0 locks even the first level.
INSTANTIATE_TEST_SUITE_P(Counts, GridLock,
                         ::testing::Values(GridCase{{}, {"U--", "--O", "---", "---", "---"}},
                                           GridCase{1, {"U--", "--O", "---", "---", "---"}},
                                           GridCase{2, {"UP-", "U--", "--O", "---", "---"}},
                                           GridCase{5, {"UP-", "UP-", "UP-", "UP-", "U--"}},
                                           GridCase{7, {"UP-", "UP-", "UP-", "UP-", "UP-"}},
                                           GridCase{0, {"--O", "---", "---", "---", "---"}}),
                         [](const auto& info) {
                             return info.param.count ? "Count" + std::to_string(*info.param.count)
                                                     : "Absent";
                         });

TEST_F(MenuTest, GridsAreIndependent) {
    // level1 drives levelbuttons and level2 drives levelbuttons1. Different counts would expose a
    // grid reading the other's key.
    Prefs().SetInt("level1", 3);
    Prefs().SetInt("level2", 1);
    Load();
    EXPECT_EQ(Look(menu->levelbuttons),
              (std::vector<std::string>{"UP-", "UP-", "U--", "--O", "---"}));
    EXPECT_EQ(Look(menu->levelbuttons1),
              (std::vector<std::string>{"U--", "--O", "---", "---", "---"}));
}

TEST_F(MenuTest, LockedLevelButtonCannotBePressed) {
    Load();
    menu->Main_Menu_Buttons("Play");
    menu->Main_Menu_Buttons("Select");
    menu->Main_Menu_Buttons("M1");
    EXPECT_FALSE(Press("Canvas/M1_Levels_Panel/Level_2"));
    EXPECT_FALSE(On("Canvas/Weather_Selection_Panel"));
    EXPECT_TRUE(Press("Canvas/M1_Levels_Panel/Level_1"));
    EXPECT_TRUE(On("Canvas/Weather_Selection_Panel"));
    // Levels are stored from zero, so Level_1 writes 0. The default of -1 tells that apart from a
    // level that was never stored.
    EXPECT_EQ(Prefs().GetInt("level", -1), 0);
}

TEST_F(MenuTest, LevelChoiceOpensTheWeatherPanelThenLoadsTheGameplay) {
    Load();
    // Opened by hand so that the check that LevelSelect closes it means something.
    menu->M2_Levels_Panel->SwitchOn(true);
    menu->LevelSelect(7);
    EXPECT_EQ(Durable("level"), 7);
    EXPECT_TRUE(On("Canvas/Weather_Selection_Panel"));
    EXPECT_FALSE(On("Canvas/M1_Levels_Panel"));
    EXPECT_FALSE(On("Canvas/M2_Levels_Panel"));
    EXPECT_FALSE(On("Canvas/Loading_Panel"));

    ASSERT_TRUE(Press("Canvas/Weather_Selection_Panel/PlayGame"));
    // Three frames are shorter than the 0.1 s wait, so the loading panel must not show yet.
    Step(3);
    EXPECT_FALSE(On("Canvas/Loading_Panel")) << "waits 0.1 s first";
    Seconds(0.1);
    EXPECT_TRUE(On("Canvas/Loading_Panel"));
    // The scene change comes about 2.5 s after the loading panel. This wait ends just before it
    // and the last 0.1 s passes it.
    Seconds(2.4);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    Seconds(0.1);
    EXPECT_EQ(engine.ActiveSceneName(), "GamePlay");
}

TEST_F(MenuTest, LoadingWaitsStandStillAtTimeScaleZero) {
    Load();
    menu->SelctedWeatherBtn();
    // The wait has already begun when time stops. It must hold for the whole second and then
    // finish its 0.1 s once time runs again.
    engine.SetTimeScale(0);
    Seconds(1);
    EXPECT_FALSE(On("Canvas/Loading_Panel"));
    engine.SetTimeScale(1);
    Seconds(0.15);
    EXPECT_TRUE(On("Canvas/Loading_Panel"));
}

TEST_F(MenuTest, PendingNextRequestLoadsAtOnceAndIsCleared) {
    Load();
    // No frame may run between this and LevelSelect, because a grid redraw clears the request, as
    // the next test shows.
    Prefs().SetInt("Next_Level", 1);
    menu->LevelSelect(7);
    EXPECT_EQ(Prefs().GetInt("Next_Level"), 0);
    EXPECT_FALSE(On("Canvas/Weather_Selection_Panel"));
    // Covers both loading waits, 0.1 s and about 2.5 s, with a little to spare.
    Seconds(2.7);
    EXPECT_EQ(engine.ActiveSceneName(), "GamePlay");
}

TEST_F(MenuTest, GridRedrawClearsAPendingNextRequestDurably) {
    Load();
    Prefs().SetInt("Next_Level", 1);
    Step();
    EXPECT_EQ(Prefs().GetInt("Next_Level"), 0);
    EXPECT_EQ(Durable("Next_Level"), 0);
}

TEST_F(MenuTest, ModeTwoUnlockRewardHidesTheButton) {
    Load();
    // Switched on first, so that the hiding can be seen whatever state the scene gave the button.
    menu->Mode2Unlock_btn->GetObject().SwitchOn(true);
    menu->Mode_Unlock_Add();  // no ad facade: nothing is granted
    EXPECT_FALSE(Prefs().HasKey("modeoffroad"));
    EXPECT_TRUE(menu->Mode2Unlock_btn->GetObject().IsOn());
    // The grant itself, called directly in place of a finished ad.
    menu->Mode_unlock();
    EXPECT_FALSE(menu->Mode2Unlock_btn->GetObject().IsOn());
    EXPECT_EQ(Prefs().GetInt("modeoffroad"), 1);
    // Durable yields no value when the key was never saved, so the unlock so far exists in memory
    // alone.
    EXPECT_EQ(Durable("modeoffroad"), std::nullopt) << "not saved at once";
}

}  // namespace
}  // namespace game::test
