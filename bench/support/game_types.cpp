// Every game benchmark program has the whole game's component types before its first run.
#include "engine/core/reflect/registry.h"
#include "game/register_types.h"

namespace {
[[maybe_unused]] const bool kTypes = (eng::Registry::Global().Use(&game::RegisterGameTypes), true);
}
