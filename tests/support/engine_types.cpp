// Every engine test program has the engine's component types.
#include "engine/register_types.h"
#include "tests/support/types.h"

BUS_TEST_TYPES(&eng::RegisterEngineTypes);
