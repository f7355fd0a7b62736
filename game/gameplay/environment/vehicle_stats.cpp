#include "game/gameplay/environment/vehicle_stats.h"

namespace game {}  // namespace game
