// Scenes bind buttons, timelines and animation events to operations by name, and scripts
// call them the same way: an operation missing from the registry is unreachable.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/reflect/registry.h"

namespace game {
namespace {

// Reads the registry alone, with no engine or scene. The check runs one way: a listed name that is
// not registered fails, while a registered operation absent from the table goes unnoticed, so a
// new one that scenes or scripts call has to be added here as well.
TEST(Operations, EveryOperationOfTheSceneComponentsIsRegistered) {
    // Names are compared as text, so they have to match the registered ones letter for letter,
    // unusual spellings included. Correcting a spelling means changing the registration, this
    // table and whatever binds to the name together. The views point at string literals, which
    // live as long as the program, so they cannot dangle.
    const struct {
        const char* type;
        std::vector<std::string_view> methods;
    } table[] = {
        {"AudioManager", {"Play", "Stop"}},
        {"HealthControler", {"AdujestSlider"}},
        {"Horn_Script", {"MusicPlay", "MusicPause", "Music_Play", "M1", "M2", "M3"}},
        {"LevelPosition", {"Pickposition", "Dropposition"}},
        {"BusCamera_Two", {"Loading_Supply", "Loading_Drop"}},
        {"Scend_Cutscene_Off", {"Cutscene1"}},
        {"Bus_Controller", {"voice", "BusDoor_Open", "Delay_Disable_Imegs"}},
        {"GP_Manager",
         {"Complete", "Faild", "Paused", "ShowCompletePanel", "ShowFailedPanel", "ShowPausePanel",
          "AdsShow", "adsdelay", "GP_Buttons_Fun", "control_change_GP", "LoadCanvas_Off",
          "LoadCanvas_NO", "LoadDrop"}},
        {"GameManager",
         {"CutScen_OFF",
          "SkipDelay",
          "SkipRewardShow",
          "SkipAds",
          "ActivePlayable_Stopped",
          "WeatherSystemControl",
          "User_select_Weather",
          "DaySky",
          "DayWeather",
          "NightWeather",
          "DeskWeather",
          "CloudWeather",
          "RainWeather",
          "FogWeather",
          "Weather_selection",
          "Weather_selection1",
          "Weather_selection2",
          "Weather_selection3",
          "Weather_selection4",
          "Weather_selection5",
          "Weather_selection6",
          "wetherads",
          "DragUp",
          "DragDown",
          "leftindictor",
          "rightindictor",
          "PlayHitSound",
          "Engine_Start",
          "MusicOnFun",
          "MusicOffFun",
          "TavoAds",
          "Passanger_Sit",
          "Passengers_MoveToBus",
          "Passengers_DropToBus"}},
        {"RotateCamWithTouch",
         {"OnDrag", "ChangeFollowCamCustom", "ResetOrbitFunNew", "ResetOnVehicleSectionfun"}},
        {"Main_Menu_Camera_Script", {"Camera"}},
        {"Main_Menu",
         {"Main_Menu_Buttons",
          "Links",
          "ShowInterFun",
          "Carpurchase",
          "SkipAd",
          "MainMenuCutscene_Skip",
          "NextPanel_Animation",
          "PreviousPanel_Animation",
          "Loading_Ads",
          "LevelSelect",
          "SlectedLevelPlay",
          "Levels_Lock",
          "Mode2Level_lock",
          "GamePlayLoad",
          "Next_Scene",
          "Mode_Unlock_Add",
          "Mode_unlock",
          "Vehicle_Selection",
          "delaybusselct",
          "BuyFun",
          "SelectFun",
          "RewardShown",
          "RewardGiven",
          "RewardShowCoinsMM",
          "RewardGivenCoinsMM",
          "WeatherSelect",
          "SelctedWeatherBtn",
          "PlayerName_Save",
          "PlayerName",
          "SelectAvatar",
          "PlayerProfile_Save",
          "SelectLogo",
          "LogoProfile_Save",
          "SelectFlag",
          "FlagProfile_Save",
          "PlayerData_Save"}},
        {"DailyRewards",
         {"ClaimReward", "RefreshDailyReward", "ResetDailyRewards", "GetCurrentDay",
          "CanClaimToday", "UnlockNextDay7Vehicle", "AddCoins", "EnsureFirstVehicleUnlocked",
          "LoadRewardState", "UpdateUI", "UpdateDayObjects", "UpdateTexts", "ShowResultPanel",
          "ResultPanelRoutine"}},
    };
    for (const auto& entry : table) {
        const eng::TypeInfo* type = eng::Registry::Global().Find(entry.type);
        // Fatal, because the type is used right after this. The test ends at the first unknown
        // type, so the types listed after it are not checked in that run.
        ASSERT_NE(type, nullptr) << entry.type;
        // Not fatal, so one run reports every missing method of a type. If M2 were missing, for
        // example, the message would be "Horn_Script.M2", and M3 and the remaining types would
        // still be looked up.
        for (std::string_view method : entry.methods)
            EXPECT_NE(type->FindMethod(method), nullptr) << entry.type << "." << method;
    }
}

}  // namespace
}  // namespace game
