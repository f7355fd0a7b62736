#pragma once
// The installation's preference store as an engine service. The app (or a test) installs
// one with engine.Install(Prefs::Open(file)); without that, the first use opens the store
// in the user's data directory.
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace eng {

Prefs& PrefsOf(Engine& engine);

}  // namespace eng
