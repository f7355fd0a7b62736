#include "game/menu/vehicle_property.h"

#include "engine/core/registry.h"

namespace game {

BUS_REGISTER_COMPONENT(VehicleProperty, "VehicleProperty") {
    r.Field("Price", &VehicleProperty::Price);
}

}  // namespace game
