/*
 * Finds the engine's preference store, opening the default one if absent.
 */
#include "engine/prefs/prefs_service.h"

namespace eng {

Prefs& PrefsOf(Engine& engine) {
    if (Prefs* p = engine.Find<Prefs>()) return *p;
    return engine.Install(Prefs::Open(Prefs::DefaultLocation()));
}

}  // namespace eng
