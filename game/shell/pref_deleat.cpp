#include "game/shell/pref_deleat.h"

#include <string>

#include "engine/core/registry.h"
#include "engine/prefs/prefs_service.h"
#include "game/shell/player_pref.h"

namespace game {

void PrefDeleat::OnFirstFrame() {
    eng::Prefs& prefs = eng::PrefsOf(GetEngine());
    prefs.DeleteKey(std::to_string(PlayerPref::Get_weather_sysetm(prefs)));
}

BUS_REGISTER_COMPONENT(PrefDeleat, "PrefDeleat") {}

}  // namespace game
