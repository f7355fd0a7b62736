/*
 * Deletes one preference on the first frame, named by the stored weather index; an absent index
 * reads as 0 and so deletes key "0".
 */
#include "game/shell/pref_deleat.h"

#include <string>

#include "engine/prefs/prefs_service.h"
#include "game/shell/player_pref.h"

namespace game {

void PrefDeleat::OnFirstFrame() {
    eng::Prefs& prefs = eng::PrefsOf(GetEngine());
    prefs.DeleteKey(std::to_string(PlayerPref::Get_weather_sysetm(prefs)));
}

}  // namespace game
