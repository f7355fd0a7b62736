// The component types of this module, with their scene-editor fields and bound operations.
#include "game/menu/register_types.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "game/menu/main_menu.h"
#include "game/menu/main_menu_camera_script.h"
#include "game/menu/menu_panel_close.h"
#include "game/menu/vehicle_property.h"

namespace game {

namespace {

// The Describe overloads differ only in the builder's type argument, which is how the right one is
// chosen for each component type.
void Describe([[maybe_unused]] eng::TypeBuilder<Main_Menu_Camera_Script>& r) {
    BUS_METHOD(r, Camera);
}

// Lists the public fields in the header's order, then the operations grouped by the source file
// that defines them. The lifecycle hooks, the ShownBus helpers, the instance pointer and the
// private scratch buffers are left out. A new field or operation needs a line here as well as its
// declaration.
void Describe([[maybe_unused]] eng::TypeBuilder<Main_Menu>& r) {
    BUS_FIELD(r, Vehicles);
    BUS_FIELD(r, Next_Level_Int);
    BUS_FIELD(r, Selected_Car_No_Int);
    // Names must match the members letter for letter, odd spellings included, so a rename has to
    // be made in both places.
    BUS_FIELD(r, Name_Perofile_Name);
    BUS_FIELD(r, Player_Selection_Panel);
    BUS_FIELD(r, Logo_Selection_Panel);
    BUS_FIELD(r, Flag_Selection_Panel);
    BUS_FIELD(r, Perofile_Info_Panel);
    BUS_FIELD(r, Main_Menu_Panel);
    BUS_FIELD(r, Vehicle_Selection_Panel);
    BUS_FIELD(r, Mode_Selection_Panel);
    BUS_FIELD(r, Weather_Selection_Panel);
    BUS_FIELD(r, M1_Levels_Panel);
    BUS_FIELD(r, M2_Levels_Panel);
    BUS_FIELD(r, Exit_Panel);
    BUS_FIELD(r, Not_Enough_Cashh_Panel);
    BUS_FIELD(r, Loading_Panel);
    BUS_FIELD(r, Loading_Adv_Panel);
    BUS_FIELD(r, toatalPoints_Object);
    BUS_FIELD(r, mainManueShip);
    BUS_FIELD(r, SkipBtn);
    BUS_FIELD(r, Player_Selection);
    BUS_FIELD(r, Logo_Selection);
    BUS_FIELD(r, Flag_Selection);
    BUS_FIELD(r, WeatherButtons);
    BUS_FIELD(r, Player_Name);
    BUS_FIELD(r, SelectedPlayer_Name);
    BUS_FIELD(r, SelectedPlayer_Name1);
    BUS_FIELD(r, x);
    BUS_FIELD(r, Selected_Player);
    BUS_FIELD(r, Selected_Player1);
    BUS_FIELD(r, Selected_Logo);
    BUS_FIELD(r, Selected_Flag);
    BUS_FIELD(r, NextButton);
    BUS_FIELD(r, PreviousButton);
    BUS_FIELD(r, Garage);
    BUS_FIELD(r, Total_Points_Text);
    BUS_FIELD(r, Cars_Points_Text);
    BUS_FIELD(r, OWNED_Text);
    BUS_FIELD(r, buy_btn);
    BUS_FIELD(r, select_btn);
    BUS_FIELD(r, Reward_btn);
    BUS_FIELD(r, levelbuttons);
    BUS_FIELD(r, levelbuttons1);
    BUS_FIELD(r, SPECIFACTION);
    // SkyBox is a static member holding one value per engine, not one per component, hence the
    // separate macro.
    BUS_STATIC_FIELD(r, SkyBox);
    BUS_FIELD(r, target_Vehicle);
    BUS_FIELD(r, Is_Level_locked);
    BUS_FIELD(r, NextPanel);
    BUS_FIELD(r, PreviousPanel);
    BUS_FIELD(r, Main_MenuCamera);
    BUS_FIELD(r, Vehicle_SelectionCamera);
    BUS_FIELD(r, Mainmenu_Cutscene);
    BUS_FIELD(r, Mode2Unlock_btn);

    // The bound operations do not share one signature: Main_Menu_Buttons takes a string,
    // LevelSelect an int, and others take nothing.
    BUS_METHOD(r, Main_Menu_Buttons);
    BUS_METHOD(r, Links);
    BUS_METHOD(r, ShowInterFun);
    BUS_METHOD(r, Carpurchase);
    BUS_METHOD(r, SkipAd);
    BUS_METHOD(r, MainMenuCutscene_Skip);
    // These three return eng::Routine rather than void: their work is a coroutine that can span
    // several frames.
    BUS_METHOD(r, NextPanel_Animation);
    BUS_METHOD(r, PreviousPanel_Animation);
    BUS_METHOD(r, Loading_Ads);

    // The level path runs LevelSelect, SlectedLevelPlay, GamePlayLoad, Next_Scene, and each step
    // is also bound by itself. Next_Scene cancels the pending delayed call first, so calling it
    // during the 2.5 second wait does not load the scene a second time.
    BUS_METHOD(r, LevelSelect);
    BUS_METHOD(r, SlectedLevelPlay);
    BUS_METHOD(r, Levels_Lock);
    BUS_METHOD(r, Mode2Level_lock);
    BUS_METHOD(r, GamePlayLoad);
    BUS_METHOD(r, Next_Scene);
    BUS_METHOD(r, Mode_Unlock_Add);
    BUS_METHOD(r, Mode_unlock);

    BUS_METHOD(r, Vehicle_Selection);
    BUS_METHOD(r, delaybusselct);
    BUS_METHOD(r, BuyFun);
    BUS_METHOD(r, SelectFun);
    BUS_METHOD(r, RewardShown);
    BUS_METHOD(r, RewardGiven);
    BUS_METHOD(r, RewardShowCoinsMM);
    BUS_METHOD(r, RewardGivenCoinsMM);

    // WeatherSelect stores the choice and moves the highlight; SelctedWeatherBtn starts the
    // loading without checking that a choice was made.
    BUS_METHOD(r, WeatherSelect);
    BUS_METHOD(r, SelctedWeatherBtn);

    // PlayerName_Save calls PlayerName itself, so binding both to one button would store the name
    // twice.
    BUS_METHOD(r, PlayerName_Save);
    BUS_METHOD(r, PlayerName);
    BUS_METHOD(r, SelectAvatar);
    BUS_METHOD(r, PlayerProfile_Save);
    BUS_METHOD(r, SelectLogo);
    BUS_METHOD(r, LogoProfile_Save);
    BUS_METHOD(r, SelectFlag);
    BUS_METHOD(r, FlagProfile_Save);
    BUS_METHOD(r, PlayerData_Save);
}

void Describe([[maybe_unused]] eng::TypeBuilder<MenuPanelClose>& r) {
    BUS_FIELD(r, Panel);
    BUS_METHOD(r, Close);
}

// Price defaults to 0, and Main_Menu::ShownBusPrice also gives 0 for a bus without this component,
// so the two cases look alike to its callers.
void Describe([[maybe_unused]] eng::TypeBuilder<VehicleProperty>& r) {
    BUS_FIELD(r, Price);
}

}  // namespace

// A new component type needs a Describe overload above and a line here. The overloads sit in an
// unnamed namespace, visible only in this source file, so these lines have to stay beside them.
void RegisterMenuTypes(eng::Registry& registry) {
    BUS_TYPE(registry, Main_Menu_Camera_Script);
    BUS_TYPE(registry, Main_Menu);
    BUS_TYPE(registry, MenuPanelClose);
    BUS_TYPE(registry, VehicleProperty);
}

}  // namespace game
