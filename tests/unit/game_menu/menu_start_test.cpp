// The menu's first frame: key repair, the first view, and the next-level shortcut.
#include "menu_fixture.h"

namespace game::test {
namespace {

// With neither a pending Next request nor an arrival from the splash, the first frame ends the
// cutscene and shows the main panel. The selected vehicle is then index 0, so Vehicles[0] plays
// its "in" clip and its sound.
TEST_F(MenuTest, NormalStartShowsTheMainPanelAndTheCoins) {
    Prefs().SetInt("Points", 1234);
    Load();
    EXPECT_TRUE(On("Canvas/Main_Menu_Panel"));
    EXPECT_FALSE(On("Mainmenu_Cutscene"));
    EXPECT_TRUE(On("Main_MenuCamera"));
    EXPECT_FALSE(On("Vehicle_SelectionCamera"));
    EXPECT_FALSE(On("Canvas/Vehicle_Selection_Panel"));
    EXPECT_FALSE(On("Canvas/Name_Perofile_Name"));
    EXPECT_FALSE(On("Canvas/Mode_Selection_Panel/Mode2Unlock"));
    EXPECT_EQ(Text("Canvas/TotalPoints/Text"), "1234");
    EXPECT_EQ(engine.GetTime().timeScale, 1.f);
    EXPECT_EQ(engine.Get<eng::Screen>().sleepTimeout, eng::Screen::kNeverSleep);
    EXPECT_EQ(menu->Garage->Get<eng::AnimationPlayer>()->CurrentClip(), "out");
    EXPECT_EQ(menu->Vehicles[0]->Get<eng::AnimationPlayer>()->CurrentClip(), "in");
    EXPECT_TRUE(menu->Vehicles[0]->Get<eng::SoundSource>()->IsPlaying());
    Prefs().SetInt("Points", 77);
    Step();
    EXPECT_EQ(Text("Canvas/TotalPoints/Text"), "77") << "refreshed every frame";
}

TEST_F(MenuTest, FirstFrameRepairsZeroUnlockCounts) {
    struct Case {
        const char* key;
        std::optional<int> stored;
        int after;
    } cases[] = {{"level1", {}, 1}, {"level1", 0, 1}, {"level1", 3, 3},
                 {"level2", 0, 1},  {"level2", 5, 5}, {"level3", {}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " stored " +
                     (c.stored ? std::to_string(*c.stored) : "absent"));
        // The fixture keeps its engine and store across this restart, because SetUp opens a store
        // only when none is installed. Keys from earlier cases therefore persist, and a case with
        // a stored value overwrites its key before loading.
        TearDown();
        SetUp();
        if (c.stored) Prefs().SetInt(c.key, *c.stored);
        // Puts the seed on disk before the menu runs, so a value that needs no repair, such as 3,
        // can be read back by Durable as well.
        Prefs().Flush();
        Load();
        EXPECT_EQ(Prefs().GetInt(c.key), c.after);
        EXPECT_EQ(Durable(c.key), c.after) << "saved at once";
    }
}

TEST_F(MenuTest, VehicleNumberIsCreatedOnlyWhenMissing) {
    Load();
    EXPECT_TRUE(Prefs().HasKey("Vehicle_no"));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs().GetInt("Vehicle_no", -1), 0);
    TearDown();
    SetUp();
    // Replaces the 0 that the first load created. A start that reset the key unconditionally would
    // turn this 2 back into 0.
    Prefs().SetInt("Vehicle_no", 2);
    Load();
    EXPECT_EQ(Prefs().GetInt("Vehicle_no"), 2);
}

// Returning from a won level with the Next button.
struct NextCase {
    // The "level" preference as the won level left it. The following level is this value plus one.
    int level;
    int loads;  // the level loaded at once, or -1: mode selection opens
};

class NextRouting : public MenuTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextRouting, GoesOnToTheFollowingLevelOrToModeSelection) {
    const NextCase c = GetParam();
    Prefs().SetInt("Next_Level", 1);
    Prefs().SetInt("level", c.level);
    Prefs().SetInt("level2", 1);  // the shortcut does not look at the unlock counts
    Load();
    EXPECT_FALSE(On("Canvas/Main_Menu_Panel"));
    EXPECT_FALSE(On("Canvas/Vehicle_Selection_Panel"));
    EXPECT_FALSE(On("Canvas/Weather_Selection_Panel"));
    EXPECT_EQ(Prefs().GetInt("Next_Level"), 0) << "consumed on the first frame";
    if (c.loads < 0) {
        EXPECT_TRUE(On("Canvas/Mode_Selection_Panel"));
        EXPECT_EQ(Prefs().GetInt("level"), c.level);
        // Longer than the 2.65 seconds in which the other branch reaches GamePlay, so a load
        // started by mistake would show here.
        Seconds(3);
        EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
        return;
    }
    EXPECT_EQ(Prefs().GetInt("level"), c.loads);
    EXPECT_EQ(Durable("level"), c.loads);
    EXPECT_EQ(menu->Next_Level_Int, c.loads);
    EXPECT_FALSE(On("Canvas/Mode_Selection_Panel"));
    // Nine frames at 60 per second, enough for the loading panel to appear but not for the scene
    // to change.
    Seconds(0.15);
    EXPECT_TRUE(On("Canvas/Loading_Panel"));
    Seconds(2.5);
    EXPECT_EQ(engine.ActiveSceneName(), "GamePlay");
}

// Levels 0 to 4 and 5 to 9 form two blocks. Inside a block the next index loads, for example 3
// gives 4. The block ends 4 and 9 open mode selection, as do 12 and -1, which lie outside both
// blocks.
INSTANTIATE_TEST_SUITE_P(Levels, NextRouting,
                         ::testing::Values(NextCase{0, 1}, NextCase{2, 3}, NextCase{3, 4},
                                           NextCase{4, -1}, NextCase{5, 6}, NextCase{6, 7},
                                           NextCase{8, 9}, NextCase{9, -1}, NextCase{12, -1},
                                           NextCase{-1, -1}),
                         [](const auto& info) {
                             // Adding one maps -1 to Level0 and 0 to Level1, so each case keeps a
                             // distinct name.
                             return "Level" +
                                    std::to_string(info.param.level + 1);  // names cannot hold '-'
                         });

TEST_F(MenuTest, AfterTheLastLevelAPickedLevelLoadsBeforeTheGridClearsTheFlag) {
    // Without the per-frame grid refresh the pending Next request survives the first frame.
    Prefs().SetInt("Next_Level", 1);
    // Level 4 ends its block, so the first frame opens mode selection instead of loading a level.
    Prefs().SetInt("level", 4);
    // Load() would also run the first frame, and the flag below must be cleared before that frame.
    ASSERT_TRUE(engine.LoadSceneNow("GameScene"));
    Main_Menu::instance->Is_Level_locked = false;
    Step();
    ASSERT_TRUE(On("Canvas/Mode_Selection_Panel"));
    // With the Next request still pending, picking a level skips the weather panel, uses up the
    // request and starts loading directly.
    Main_Menu::instance->LevelSelect(5);
    EXPECT_FALSE(On("Canvas/Weather_Selection_Panel"));
    EXPECT_EQ(Prefs().GetInt("Next_Level"), 0);
    Seconds(2.7);
    EXPECT_EQ(engine.ActiveSceneName(), "GamePlay");
}

TEST_F(MenuTest, ArrivalFromTheSplashOpensTheNameEntry) {
    // The flag is static and is read during the first frame, so it must be set before Load. The
    // menu has to clear it again, since it would otherwise outlive this fixture and affect later
    // menu starts.
    CustomSplish::Is_From_Splish = true;
    Load();
    EXPECT_TRUE(On("Canvas/Name_Perofile_Name"));
    EXPECT_FALSE(On("Mainmenu_Cutscene"));
    EXPECT_FALSE(CustomSplish::Is_From_Splish);
}

TEST_F(MenuTest, CutsceneSkipShowsTheMenuCameraAndBackdrop) {
    Prefs().SetInt("Next_Level", 1);
    Prefs().SetInt("level", 4);  // leaves the cutscene running
    Load();
    ASSERT_TRUE(On("Mainmenu_Cutscene"));
    menu->SkipAd();  // no ad facade: nothing happens
    EXPECT_TRUE(On("Mainmenu_Cutscene"));
    // Ending the cutscene does not depend on an ad when this is called directly. It also brings in
    // the camera and ship and removes the skip button.
    menu->MainMenuCutscene_Skip();
    EXPECT_FALSE(On("Mainmenu_Cutscene"));
    EXPECT_TRUE(On("Main_MenuCamera"));
    EXPECT_TRUE(On("mainManueShip"));
    EXPECT_FALSE(On("Canvas/SkipBtn"));
}

}  // namespace
}  // namespace game::test
