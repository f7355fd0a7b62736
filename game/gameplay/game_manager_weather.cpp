// GameManager: the weather sky the menu chose, and the weather buttons.
#include "game/gameplay/game_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_service.h"
#include "game/gameplay/game_manager_lists.h"
#include "game/shell/player_pref.h"

namespace game {

using game_manager::At;
using game_manager::Switch;

namespace {

// The weather indices are 0 day, 1 night, 2 desk, 3 cloud, 4 rain and 5 fog; WeatherSky must keep
// that order.
constexpr int kWeatherCount = 6;

}  // namespace

// Covers the whole list however long it is, whereas Weather_selection stops at kWeatherCount.
void GameManager::WeatherSystemControl() {
    for (auto& sky : WeatherSky) Switch(sky, false);
}

// Only switches the stored sky on and leaves the others as they are, so OnFirstFrame calls
// WeatherSystemControl first.
void GameManager::User_select_Weather() {
    const int w = PlayerPref::Get_weather_sysetm(eng::PrefsOf(GetEngine()));
    if (w >= 0 && w < kWeatherCount) SetSky(w, true);
}

// Stores the choice as well as showing it, which the button methods below do not. Clearing comes
// before the range check, so a bad index leaves all skies off and the stored choice unchanged.
void GameManager::DaySky(int valDay) {
    WeatherSystemControl();
    if (valDay < 0 || valDay >= kWeatherCount) {
        eng::Log::Error("GameManager: no weather " + std::to_string(valDay));
        return;
    }
    SetSky(valDay, true);
    PlayerPref::Set_weather_sysetm(eng::PrefsOf(GetEngine()), valDay);
}

void GameManager::DayWeather() {
    ShowOnlySky(0);
}
void GameManager::NightWeather() {
    ShowOnlySky(1);
}
void GameManager::DeskWeather() {
    ShowOnlySky(2);
}
void GameManager::CloudWeather() {
    ShowOnlySky(3);
}
void GameManager::RainWeather() {
    ShowOnlySky(4);
}
void GameManager::FogWeather() {
    ShowOnlySky(5);
}

void GameManager::Weather_selection() {
    for (int i = 0; i < kWeatherCount; ++i) SetSky(i, false);
}

void GameManager::Weather_selection1() {
    DayWeather();
}
void GameManager::Weather_selection2() {
    // The sky changes only when the reward callback runs; until then the current one stays.
    RewardedThen(&GameManager::NightWeather);
}
void GameManager::Weather_selection3() {
    RewardedThen(&GameManager::DeskWeather);
}
void GameManager::Weather_selection4() {
    RewardedThen(&GameManager::CloudWeather);
}
void GameManager::Weather_selection5() {
    RewardedThen(&GameManager::RainWeather);
}
void GameManager::Weather_selection6() {
    RewardedThen(&GameManager::FogWeather);
}
void GameManager::wetherads() {
    RewardedThen(&GameManager::User_select_Weather);
}

// ShowOnlySky(2) switches 0 and 1 off, 2 on, then 3 to 5 off. The later switch-offs do not disturb
// the chosen lighting, because disabling a ScrptMngeWeather stops only its particles.
void GameManager::ShowOnlySky(int index) {
    for (int i = 0; i < kWeatherCount; ++i) SetSky(i, i == index);
}

void GameManager::SetSky(int index, bool on) {
    // A list shorter than six or an empty slot yields null here, so that weather simply shows no
    // sky.
    if (eng::SceneObject* sky = At(WeatherSky, index)) sky->SwitchOn(on);
}

}  // namespace game
