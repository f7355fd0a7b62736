#include "game/gameplay/environment/traffic_data.h"

namespace game {}  // namespace game
