#include "game/menu/main_menu_camera_script.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "game/menu/main_menu.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

// The end of the menu camera's animation brings up the name panel and the coin counter.
TEST(MainMenuCameraScript, CameraShowsTheNamePanelAndTheCoinCounter) {
    test_support::PhoneEngine engine;
    // The menu stays switched off: only its fields are used here, none of its start-up.
    eng::SceneObject& menuObject = engine.CreateObject("Main_Menu");
    menuObject.SwitchOn(false);
    Main_Menu& menu = menuObject.Add<Main_Menu>();
    eng::SceneObject& namePanel = engine.CreateObject("Name_Perofile_Name");
    eng::SceneObject& coins = engine.CreateObject("toatalPoints_Object");
    namePanel.SwitchOn(false);
    coins.SwitchOn(false);
    menu.Name_Perofile_Name = &namePanel;
    menu.toatalPoints_Object = &coins;
    Main_Menu::instance = &menu;

    auto& script = engine.CreateObject("MenuCamera").Add<Main_Menu_Camera_Script>();
    std::string error;
    ASSERT_TRUE(eng::CallMethod(script, "Camera", {}, &error))
        << error;  // as the animation event calls it
    EXPECT_TRUE(namePanel.IsOn());
    EXPECT_TRUE(coins.IsOn());
}

TEST(MainMenuCameraScript, WithoutAMenuItWarnsAndDoesNothing) {
    test_support::PhoneEngine engine;
    eng::LogCapture log;
    Main_Menu::instance = nullptr;
    auto& script = engine.CreateObject("MenuCamera").Add<Main_Menu_Camera_Script>();
    script.Camera();
    EXPECT_TRUE(log.Contains("Main_Menu_Camera_Script: no menu controller"));
}

}  // namespace
}  // namespace game
