// Every engine benchmark program has the engine's component types before its first run.
#include "engine/core/reflect/registry.h"
#include "engine/register_types.h"

namespace {
[[maybe_unused]] const bool kTypes = (eng::Registry::Global().Use(&eng::RegisterEngineTypes), true);
}
