#pragma once

namespace eng {

class Registry;

// Registers the component types of engine/physics.
void RegisterPhysicsTypes(Registry& registry);

}  // namespace eng
