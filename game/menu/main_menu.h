#pragma once
// Main_Menu: the menu scene's controller. It owns every panel of the menu, picks the first
// view on the scene's first frame, refreshes the coin and garage labels every frame and
// switches panels through one dispatcher whose argument is the pressed button's name.
// Each feature keeps its operations in its own source file:
//   main_menu.cpp          creation, first frame, per-frame refresh
//   main_menu_buttons.cpp  the dispatcher, overlays, links, cutscene skip, menu ads
//   main_menu_levels.cpp   mode and level selection, loading the gameplay
//   main_menu_garage.cpp   bus browsing, buying, rewarded unlocks
//   main_menu_weather.cpp  weather choice
//   main_menu_profile.cpp  name, avatar, logo, flag
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/routines/routine.h"

namespace eng {
class Button;
class TextInput;
class TextLabel;
class Prefs;
}  // namespace eng

namespace game {

class Main_Menu : public eng::Component {
  public:
    // The live menu controller (daily rewards, level rewards, the menu camera script).
    // Inline so the reward components can read it without linking the whole menu.
    inline static eng::PerEngine<eng::Ref<Main_Menu>> instance;

    // Scene-editor fields, in declaration order.
    std::vector<eng::Ref<eng::SceneObject>> Vehicles;
    int Next_Level_Int = 0;
    int Selected_Car_No_Int = 0;
    eng::Ref<eng::SceneObject> Name_Perofile_Name;
    eng::Ref<eng::SceneObject> Player_Selection_Panel;
    eng::Ref<eng::SceneObject> Logo_Selection_Panel;
    eng::Ref<eng::SceneObject> Flag_Selection_Panel;
    eng::Ref<eng::SceneObject> Perofile_Info_Panel;
    eng::Ref<eng::SceneObject> Main_Menu_Panel;
    eng::Ref<eng::SceneObject> Vehicle_Selection_Panel;
    eng::Ref<eng::SceneObject> Mode_Selection_Panel;
    eng::Ref<eng::SceneObject> Weather_Selection_Panel;
    eng::Ref<eng::SceneObject> M1_Levels_Panel;
    eng::Ref<eng::SceneObject> M2_Levels_Panel;
    eng::Ref<eng::SceneObject> Exit_Panel;
    eng::Ref<eng::SceneObject> Not_Enough_Cashh_Panel;
    eng::Ref<eng::SceneObject> Loading_Panel;
    eng::Ref<eng::SceneObject> Loading_Adv_Panel;
    eng::Ref<eng::SceneObject> toatalPoints_Object;
    eng::Ref<eng::SceneObject> mainManueShip;
    eng::Ref<eng::SceneObject> SkipBtn;
    std::vector<eng::Ref<eng::SceneObject>> Player_Selection;
    std::vector<eng::Ref<eng::SceneObject>> Logo_Selection;
    std::vector<eng::Ref<eng::SceneObject>> Flag_Selection;
    std::vector<eng::Ref<eng::SceneObject>> WeatherButtons;
    eng::Ref<eng::TextInput> Player_Name;
    eng::Ref<eng::TextLabel> SelectedPlayer_Name;
    eng::Ref<eng::TextLabel> SelectedPlayer_Name1;
    std::string x = "Guest";
    eng::Ref<eng::SceneObject> Selected_Player;
    eng::Ref<eng::SceneObject> Selected_Player1;
    eng::Ref<eng::SceneObject> Selected_Logo;
    eng::Ref<eng::SceneObject> Selected_Flag;
    eng::Ref<eng::SceneObject> NextButton;
    eng::Ref<eng::SceneObject> PreviousButton;
    eng::Ref<eng::SceneObject> Garage;
    eng::Ref<eng::TextLabel> Total_Points_Text;
    eng::Ref<eng::TextLabel> Cars_Points_Text;
    eng::Ref<eng::TextLabel> OWNED_Text;
    eng::Ref<eng::Button> buy_btn;
    eng::Ref<eng::Button> select_btn;
    eng::Ref<eng::Button> Reward_btn;
    std::vector<eng::Ref<eng::Button>> levelbuttons;
    std::vector<eng::Ref<eng::Button>> levelbuttons1;
    std::vector<eng::Ref<eng::SceneObject>> SPECIFACTION;
    static eng::PerEngine<int> SkyBox;
    eng::Ref<eng::SceneObject> target_Vehicle;
    bool Is_Level_locked = false;
    eng::Ref<eng::SceneObject> NextPanel;
    eng::Ref<eng::SceneObject> PreviousPanel;
    eng::Ref<eng::SceneObject> Main_MenuCamera;
    eng::Ref<eng::SceneObject> Vehicle_SelectionCamera;
    eng::Ref<eng::SceneObject> Mainmenu_Cutscene;
    eng::Ref<eng::Button> Mode2Unlock_btn;

    // Lifecycle (main_menu.cpp).
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Navigation, overlays, links, cutscene skip, menu ads (main_menu_buttons.cpp).
    void Main_Menu_Buttons(std::string btn);
    void Links(std::string link);
    void ShowInterFun();
    void Carpurchase();
    void SkipAd();
    void MainMenuCutscene_Skip();
    eng::Routine NextPanel_Animation();
    eng::Routine PreviousPanel_Animation();
    eng::Routine Loading_Ads();

    // Mode and level selection (main_menu_levels.cpp).
    void LevelSelect(int x);
    void SlectedLevelPlay();
    void Levels_Lock();
    void Mode2Level_lock();
    eng::Routine GamePlayLoad();
    void Next_Scene();
    void Mode_Unlock_Add();
    void Mode_unlock();

    // Bus garage (main_menu_garage.cpp).
    void Vehicle_Selection(int value);
    eng::Routine delaybusselct();
    void BuyFun();
    void SelectFun();
    void RewardShown();
    void RewardGiven();
    void RewardShowCoinsMM();
    void RewardGivenCoinsMM();

    // Weather (main_menu_weather.cpp).
    void WeatherSelect(int valDay);
    void SelctedWeatherBtn();

    // Player profile (main_menu_profile.cpp).
    void PlayerName_Save();
    void PlayerName();
    void SelectAvatar(int X);
    void PlayerProfile_Save();
    void SelectLogo(int X);
    void LogoProfile_Save();
    void SelectFlag(int X);
    void FlagProfile_Save();
    void PlayerData_Save();

    // The shown bus, or null when the index is outside the list.
    eng::SceneObject* ShownBus() const;
    // The shown bus's price; 0 when it has no VehicleProperty.
    int ShownBusPrice() const;
    bool IsShownBusOwned();

  private:
    eng::Prefs& Store() const;
    // "<bus name>IsUnlock", built into a buffer that is reused every frame.
    const std::string& OwnershipKey(const eng::SceneObject& bus);
    // The garage entrance: the stage leaves, the shown bus drives in with its sound.
    void PlayGarageEntrance();
    void RefreshGarageDisplay();
    void RedrawGrid(const std::vector<eng::Ref<eng::Button>>& grid, const char* countKey);
    void ChooseEntry(const std::vector<eng::Ref<eng::SceneObject>>& entries, int X);

    std::string keyScratch_;
    char pointsScratch_[16] = {};
};

}  // namespace game
