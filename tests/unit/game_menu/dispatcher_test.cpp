// The button dispatcher: every name of its table, and names that match none.
#include <array>

#include "engine/core/log.h"
#include "menu_fixture.h"

namespace game::test {
namespace {

using Panel = eng::Ref<eng::SceneObject> Main_Menu::*;

// One expected button result. The panels are member pointers, so the table can be built before a
// menu exists and is applied to the loaded one with menu->*.
struct Row {
    const char* name;
    // A list, because going back from the levels hides both grids, whichever of them was open.
    std::vector<Panel> hide;
    Panel show;
    int overlay;  // +1 forward, -1 back, 0 none
    // An empty name means that the button logs nothing. The texts are compared exactly, double
    // spaces included.
    const char* event;
};

const Row kRows[] = {
    {"Play",
     {&Main_Menu::Main_Menu_Panel},
     &Main_Menu::Vehicle_Selection_Panel,
     1,
     "User Clicked Play Btn"},
    {"Select",
     {&Main_Menu::Vehicle_Selection_Panel},
     &Main_Menu::Mode_Selection_Panel,
     1,
     "User Clicked Select Btn"},
    {"M1",
     {&Main_Menu::Mode_Selection_Panel},
     &Main_Menu::M1_Levels_Panel,
     1,
     "User Clicked Mode Selection Btn"},
    {"M2",
     {&Main_Menu::Mode_Selection_Panel},
     &Main_Menu::M2_Levels_Panel,
     1,
     "User Clicked Mode Selection Btn"},
    {"Weather_Selection",
     {&Main_Menu::Weather_Selection_Panel},
     &Main_Menu::Mode_Selection_Panel,
     1,
     "User Clicked Weather Selection Btn"},
    {"GameExit",
     {&Main_Menu::Main_Menu_Panel},
     &Main_Menu::Exit_Panel,
     1,
     "User Clicked Game Exit  Btn"},
    {"Back_NamePanel",
     {&Main_Menu::Player_Selection_Panel},
     &Main_Menu::Name_Perofile_Name,
     -1,
     "User Clicked Main Menu  Btn"},
    {"Back_Logo_Selection",
     {&Main_Menu::Logo_Selection_Panel},
     &Main_Menu::Player_Selection_Panel,
     -1,
     "User Clicked Main Menu  Btn"},
    {"Back_Flag_Selection",
     {&Main_Menu::Flag_Selection_Panel},
     &Main_Menu::Logo_Selection_Panel,
     -1,
     "User Clicked Main Menu  Btn"},
    {"Back_Info_Panel",
     {&Main_Menu::Perofile_Info_Panel},
     &Main_Menu::Flag_Selection_Panel,
     -1,
     "User Clicked Main Menu  Btn"},
    {"Back_Main_Menu",
     {&Main_Menu::Main_Menu_Panel},
     &Main_Menu::Perofile_Info_Panel,
     -1,
     "User Clicked Main Menu  Btn"},
    {"PlayerName",
     {&Main_Menu::Main_Menu_Panel},
     &Main_Menu::Name_Perofile_Name,
     -1,
     "User Clicked Name panel  Btn"},
    {"V_Back",
     {&Main_Menu::Vehicle_Selection_Panel},
     &Main_Menu::Main_Menu_Panel,
     -1,
     "User Clicked Main Menu  Btn"},
    {"Back_Vehicle_Selection",
     {&Main_Menu::Mode_Selection_Panel},
     &Main_Menu::Vehicle_Selection_Panel,
     -1,
     "User Clicked Vehicle Selection Btn"},
    {"ModeSelection_Back",
     {&Main_Menu::Weather_Selection_Panel},
     &Main_Menu::Mode_Selection_Panel,
     -1,
     ""},
    {"Back_Mode_Selection",
     {&Main_Menu::M1_Levels_Panel, &Main_Menu::M2_Levels_Panel},
     &Main_Menu::Mode_Selection_Panel,
     -1,
     ""},
    {"No", {&Main_Menu::Exit_Panel}, &Main_Menu::Main_Menu_Panel, -1, ""},
};

class DispatcherRows : public MenuTest, public ::testing::WithParamInterface<Row> {};

// Runs once per row on a freshly loaded menu. The state is first set to the opposite of what the
// row expects, so the checks cannot pass on panels that were already right.
TEST_P(DispatcherRows, SwitchesPanelsStartsTheOverlayAndLogsTheEvent) {
    const Row& row = GetParam();
    Load();
    for (Panel p : row.hide) (menu->*p)->SwitchOn(true);
    (menu->*row.show)->SwitchOn(false);
    // Drops events logged while the menu loaded, so that the count below belongs to this one
    // button.
    engine.Get<plat::FirebaseAnalytics>().Clear();

    menu->Main_Menu_Buttons(row.name);

    for (Panel p : row.hide) EXPECT_FALSE((menu->*p)->IsOn());
    EXPECT_TRUE((menu->*row.show)->IsOn());
    // The forward and back overlays exclude each other: +1 expects NextPanel alone, -1 expects
    // PreviousPanel alone, and 0 expects neither.
    EXPECT_EQ(menu->NextPanel->IsOn(), row.overlay > 0);
    EXPECT_EQ(menu->PreviousPanel->IsOn(), row.overlay < 0);
    if (*row.event) {
        ASSERT_EQ(Events().size(), 1u);
        EXPECT_EQ(Events()[0].name, row.event);
        EXPECT_TRUE(Events()[0].params.empty());
    } else {
        EXPECT_TRUE(Events().empty());
    }
    // The overlay lasts about one second: it must still show at 0.95 s and be gone at 1.05 s. A
    // changed duration needs both waits changed.
    Seconds(0.95);
    EXPECT_EQ(menu->NextPanel->IsOn() || menu->PreviousPanel->IsOn(), row.overlay != 0);
    Seconds(0.1);
    EXPECT_FALSE(menu->NextPanel->IsOn());
    EXPECT_FALSE(menu->PreviousPanel->IsOn());
}

// Row names become test names, so they must be unique and hold just letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Table, DispatcherRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, YesQuitsWithoutAnEvent) {
    Load();
    engine.Get<plat::FirebaseAnalytics>().Clear();
    menu->Main_Menu_Buttons("Yes");
    // The quit is recorded as a flag on the device, which lets the test see it and carry on.
    EXPECT_TRUE(engine.Get<eng::Device>().quitRequested);
    EXPECT_TRUE(Events().empty());
}

TEST_F(MenuTest, NamesOutsideTheTableDoNothing) {
    Load();
    std::vector<eng::SceneObject*> watched;
    for (Panel p :
         {&Main_Menu::Main_Menu_Panel, &Main_Menu::Vehicle_Selection_Panel,
          &Main_Menu::Mode_Selection_Panel, &Main_Menu::M1_Levels_Panel,
          &Main_Menu::M2_Levels_Panel, &Main_Menu::Weather_Selection_Panel, &Main_Menu::Exit_Panel,
          &Main_Menu::Name_Perofile_Name, &Main_Menu::Perofile_Info_Panel, &Main_Menu::NextPanel,
          &Main_Menu::PreviousPanel})
        watched.push_back((menu->*p).Get());
    // Comparing with a snapshot keeps the test independent of which panels happen to be open after
    // loading.
    std::vector<bool> before;
    for (auto* o : watched) before.push_back(o->IsOn());
    engine.Get<plat::FirebaseAnalytics>().Clear();
    // The capture starts after loading. An unmatched name is ignored silently, so even a warning
    // would fail the test.
    eng::LogCapture log;

    // Near misses in case and spacing show that names are matched exactly, without trimming or
    // case folding.
    for (const char* name :
         {"play", "PLAY", "Play ", " Play", "yes", "", "Back_main_menu", "Unknown"})
        menu->Main_Menu_Buttons(name);

    std::vector<bool> after;
    for (auto* o : watched) after.push_back(o->IsOn());
    EXPECT_EQ(before, after);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(engine.Get<eng::Device>().quitRequested);
}

// Presses real scene buttons, which ties the object names in the scene to the names in the
// dispatcher's table. Renaming a button object on one side alone breaks this path.
TEST_F(MenuTest, SceneButtonsReachTheDispatcherByTheirNames) {
    Load();
    engine.Get<plat::FirebaseAnalytics>().Clear();
    // Every press relies on the one before, since the next button sits on the panel just opened.
    // ASSERT therefore ends the test at the first press that fails.
    ASSERT_TRUE(Press("Canvas/Main_Menu_Panel/Play"));
    EXPECT_TRUE(On("Canvas/Vehicle_Selection_Panel"));
    ASSERT_TRUE(Press("Canvas/Vehicle_Selection_Panel/Select"));
    ASSERT_TRUE(Press("Canvas/Mode_Selection_Panel/M2"));
    EXPECT_TRUE(On("Canvas/M2_Levels_Panel"));
    ASSERT_TRUE(Press("Canvas/M2_Levels_Panel/Back_Mode_Selection"));
    EXPECT_TRUE(On("Canvas/Mode_Selection_Panel"));
    EXPECT_EQ(engine.Get<plat::FirebaseAnalytics>().Count("User Clicked Mode Selection Btn"), 1u);
    // Four presses give three events: Play, Select and M2 log one each, and the way back logs
    // none.
    EXPECT_EQ(Events().size(), 3u);
}

}  // namespace
}  // namespace game::test
