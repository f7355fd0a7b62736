// Every game and app test program has the whole game's component types.
#include "game/register_types.h"
#include "tests/support/types.h"

BUS_TEST_TYPES(&game::RegisterGameTypes);
