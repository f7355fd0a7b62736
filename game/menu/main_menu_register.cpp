// Main_Menu's scene-editor fields and the operations the scene binds.
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "engine/ui/text_label.h"
#include "game/menu/main_menu.h"

namespace game {

// Pairs each name string with a member pointer. The string is separate from the C++ name, so
// renaming a member does not change the name registered here. The odd spellings are part of those
// names and should stay as they are. Describe for Main_Menu in register_types.cpp lists the same
// members, so an addition or removal concerns both lists.
BUS_REGISTER_COMPONENT(Main_Menu, "Main_Menu") {
    using M = Main_Menu;
    // Order matters: Selected_Car_No_Int indexes this list, and the stored "Vehicle_no" is a
    // position in it.
    r.Field("Vehicles", &M::Vehicles);
    r.Field("Next_Level_Int", &M::Next_Level_Int);
    r.Field("Selected_Car_No_Int", &M::Selected_Car_No_Int);
    // Many of the panels from here on are switched by the rows of kRows; SetOn skips one that is
    // left unwired.
    r.Field("Name_Perofile_Name", &M::Name_Perofile_Name);
    r.Field("Player_Selection_Panel", &M::Player_Selection_Panel);
    r.Field("Logo_Selection_Panel", &M::Logo_Selection_Panel);
    r.Field("Flag_Selection_Panel", &M::Flag_Selection_Panel);
    r.Field("Perofile_Info_Panel", &M::Perofile_Info_Panel);
    r.Field("Main_Menu_Panel", &M::Main_Menu_Panel);
    r.Field("Vehicle_Selection_Panel", &M::Vehicle_Selection_Panel);
    r.Field("Mode_Selection_Panel", &M::Mode_Selection_Panel);
    r.Field("Weather_Selection_Panel", &M::Weather_Selection_Panel);
    r.Field("M1_Levels_Panel", &M::M1_Levels_Panel);
    r.Field("M2_Levels_Panel", &M::M2_Levels_Panel);
    r.Field("Exit_Panel", &M::Exit_Panel);
    // Switched on by BuyFun when the points are below the price.
    r.Field("Not_Enough_Cashh_Panel", &M::Not_Enough_Cashh_Panel);
    r.Field("Loading_Panel", &M::Loading_Panel);
    r.Field("Loading_Adv_Panel", &M::Loading_Adv_Panel);
    r.Field("toatalPoints_Object", &M::toatalPoints_Object);
    r.Field("mainManueShip", &M::mainManueShip);
    r.Field("SkipBtn", &M::SkipBtn);
    // The three selection lists are indexed by the number passed to SelectAvatar, SelectLogo and
    // SelectFlag. Child 0 of each entry is the mark, and the entry needs an image for the preview
    // to copy.
    r.Field("Player_Selection", &M::Player_Selection);
    r.Field("Logo_Selection", &M::Logo_Selection);
    r.Field("Flag_Selection", &M::Flag_Selection);
    // The position in this list is the stored weather value, so reordering the entries changes
    // what a saved choice means.
    r.Field("WeatherButtons", &M::WeatherButtons);
    r.Field("Player_Name", &M::Player_Name);
    // This label and the next receive the same text from PlayerName.
    r.Field("SelectedPlayer_Name", &M::SelectedPlayer_Name);
    r.Field("SelectedPlayer_Name1", &M::SelectedPlayer_Name1);
    r.Field("x", &M::x);
    r.Field("Selected_Player", &M::Selected_Player);
    r.Field("Selected_Player1", &M::Selected_Player1);
    r.Field("Selected_Logo", &M::Selected_Logo);
    r.Field("Selected_Flag", &M::Selected_Flag);
    // Both browse buttons are scene objects here; SetInteractable finds the button component on
    // them.
    r.Field("NextButton", &M::NextButton);
    r.Field("PreviousButton", &M::PreviousButton);
    r.Field("Garage", &M::Garage);
    r.Field("Total_Points_Text", &M::Total_Points_Text);
    r.Field("Cars_Points_Text", &M::Cars_Points_Text);
    r.Field("OWNED_Text", &M::OWNED_Text);
    r.Field("buy_btn", &M::buy_btn);
    r.Field("select_btn", &M::select_btn);
    r.Field("Reward_btn", &M::Reward_btn);
    // The two grids are drawn by RedrawGrid from the counts "level1" and "level2". With a count of
    // 3, buttons 0 to 2 are open, 0 and 1 show as passed, and button 3 carries the offer. Each
    // button's children 0, 1 and 2 must be in the order open, passed, offer.
    r.Field("levelbuttons", &M::levelbuttons);
    r.Field("levelbuttons1", &M::levelbuttons1);
    // Runs parallel to Vehicles: the same index picks the bus and its sheet.
    r.Field("SPECIFACTION", &M::SPECIFACTION);
    // Registered as static because SkyBox belongs to the class, not to one menu instance.
    r.StaticField("SkyBox", &M::SkyBox);
    r.Field("target_Vehicle", &M::target_Vehicle);
    r.Field("Is_Level_locked", &M::Is_Level_locked);
    r.Field("NextPanel", &M::NextPanel);
    r.Field("PreviousPanel", &M::PreviousPanel);
    r.Field("Main_MenuCamera", &M::Main_MenuCamera);
    r.Field("Vehicle_SelectionCamera", &M::Vehicle_SelectionCamera);
    r.Field("Mainmenu_Cutscene", &M::Mainmenu_Cutscene);
    r.Field("Mode2Unlock_btn", &M::Mode2Unlock_btn);

    // The string argument set in the scene must equal a row name in kRows, or "Yes".
    r.Method("Main_Menu_Buttons", &M::Main_Menu_Buttons);
    r.Method("Links", &M::Links);
    r.Method("ShowInterFun", &M::ShowInterFun);
    r.Method("Carpurchase", &M::Carpurchase);
    r.Method("SkipAd", &M::SkipAd);
    r.Method("MainMenuCutscene_Skip", &M::MainMenuCutscene_Skip);
    // These three return eng::Routine rather than void; the menu's own code runs them through
    // StartRoutine.
    r.Method("NextPanel_Animation", &M::NextPanel_Animation);
    r.Method("PreviousPanel_Animation", &M::PreviousPanel_Animation);
    r.Method("Loading_Ads", &M::Loading_Ads);

    // Stores the level and flushes before moving on, so the choice is saved before any loading
    // starts.
    r.Method("LevelSelect", &M::LevelSelect);
    r.Method("SlectedLevelPlay", &M::SlectedLevelPlay);
    r.Method("Levels_Lock", &M::Levels_Lock);
    r.Method("Mode2Level_lock", &M::Mode2Level_lock);
    r.Method("GamePlayLoad", &M::GamePlayLoad);
    // Also the target of the delayed call set up by GamePlayLoad. It cancels that call first, so
    // calling it early does not load the scene again later.
    r.Method("Next_Scene", &M::Next_Scene);
    // Asks for the rewarded ad; Mode_unlock below is the grant it leads to.
    r.Method("Mode_Unlock_Add", &M::Mode_Unlock_Add);
    r.Method("Mode_unlock", &M::Mode_unlock);

    // Takes a step such as 1 or -1, unlike the Select methods, which take a position.
    r.Method("Vehicle_Selection", &M::Vehicle_Selection);
    r.Method("delaybusselct", &M::delaybusselct);
    r.Method("BuyFun", &M::BuyFun);
    r.Method("SelectFun", &M::SelectFun);
    // Here and in the coin pair below, the first method requests the ad and the second makes the
    // grant. A direct binding to the second grants without an ad.
    r.Method("RewardShown", &M::RewardShown);
    r.Method("RewardGiven", &M::RewardGiven);
    r.Method("RewardShowCoinsMM", &M::RewardShowCoinsMM);
    r.Method("RewardGivenCoinsMM", &M::RewardGivenCoinsMM);

    r.Method("WeatherSelect", &M::WeatherSelect);
    // Starts GamePlayLoad without storing anything; WeatherSelect must have stored the choice
    // before.
    r.Method("SelctedWeatherBtn", &M::SelctedWeatherBtn);

    // Switches panels and then calls PlayerName, which can also be bound alone to refresh the
    // labels without leaving the panel.
    r.Method("PlayerName_Save", &M::PlayerName_Save);
    r.Method("PlayerName", &M::PlayerName);
    r.Method("SelectAvatar", &M::SelectAvatar);
    r.Method("PlayerProfile_Save", &M::PlayerProfile_Save);
    r.Method("SelectLogo", &M::SelectLogo);
    r.Method("LogoProfile_Save", &M::LogoProfile_Save);
    r.Method("SelectFlag", &M::SelectFlag);
    r.Method("FlagProfile_Save", &M::FlagProfile_Save);
    r.Method("PlayerData_Save", &M::PlayerData_Save);
}

}  // namespace game
