// Weather choice: one entry per weather, child 1 of each entry is its highlight.
#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_switch.h"
#include "game/shell/player_pref.h"

namespace game {

namespace {

void SetHighlight(eng::SceneObject* entry, bool on) {
    eng::SceneObject* highlight = menu::ChildOf(entry, 1);
    if (!highlight) return;
    if (auto* anim = highlight->Get<eng::AnimationPlayer>()) anim->SetEnabled(on);
    highlight->SwitchOn(on);
}

}  // namespace

void Main_Menu::WeatherSelect(int valDay) {
    // The gameplay indexes its sky list with the stored value: never store one the panel
    // does not offer.
    eng::SceneObject* chosen = menu::At(WeatherButtons, valDay);
    if (!chosen) {
        eng::Log::Error("Main_Menu: no weather entry " + std::to_string(valDay));
        return;
    }
    PlayerPref::Set_weather_sysetm(Store(), valDay);
    for (const auto& entry : WeatherButtons) SetHighlight(entry.Get(), false);
    SetHighlight(chosen, true);
}

void Main_Menu::SelctedWeatherBtn() {
    StartRoutine(GamePlayLoad());
}

}  // namespace game
