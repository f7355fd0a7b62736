#pragma once
// PlayerPref: the one accessor that wraps a preference key — the weather choice, stored as
// an integer under the key named by Weather_system ("Day").
#include <string>

#include "engine/core/objects/per_engine.h"

namespace eng {
class Prefs;
}

namespace game {

struct PlayerPref {
    static eng::PerEngine<std::string> Weather_system;

    // The stored weather index, 0 when absent.
    static int Get_weather_sysetm(const eng::Prefs& prefs);
    // Writes the weather index without a flush.
    static void Set_weather_sysetm(eng::Prefs& prefs, int value);
};

}  // namespace game
