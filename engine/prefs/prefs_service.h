#pragma once
// The installation's preference store as an engine service. The app (or a test) installs
// one with engine.Install(Prefs::Open(file)) (the game's in the user's data directory,
// Prefs::DefaultLocation); asking an engine without one is a MissingService fault.
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace eng {

Prefs& PrefsOf(Engine& engine);

}  // namespace eng
