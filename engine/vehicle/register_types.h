#pragma once

namespace eng {

class Registry;

// Registers the component types of engine/vehicle.
void RegisterVehicleTypes(Registry& registry);

}  // namespace eng
