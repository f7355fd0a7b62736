/*
 * Looks the store up in the engine on each call, caching nothing.
 */
#include "engine/prefs/prefs_service.h"

namespace eng {

Prefs& PrefsOf(Engine& engine) {
    return engine.Get<Prefs>();
}

}  // namespace eng
