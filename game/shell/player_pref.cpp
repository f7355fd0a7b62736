/*
 * Reads and writes one integer preference, both directions taking the key from the same per-engine
 * string so they cannot drift apart.
 */
#include "game/shell/player_pref.h"

#include "engine/prefs/prefs.h"

namespace game {

eng::PerEngine<std::string> PlayerPref::Weather_system{"Day"};

int PlayerPref::Get_weather_sysetm(const eng::Prefs& prefs) {
    return prefs.GetInt(Weather_system.Value(), 0);
}

void PlayerPref::Set_weather_sysetm(eng::Prefs& prefs, int value) {
    prefs.SetInt(Weather_system.Value(), value);
}

}  // namespace game
