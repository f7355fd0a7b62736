#include "game/gameplay/environment/traffic_data.h"

#include "engine/core/registry.h"

namespace game {

BUS_REGISTER_COMPONENT(TrafficData, "TrafficData") {}

}  // namespace game
