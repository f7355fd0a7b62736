#include "game/menu/vehicle_property.h"

namespace game {}  // namespace game
