#pragma once

namespace eng {
class Registry;
}

namespace game {

// Registers the component types of game/services.
void RegisterServicesTypes(eng::Registry& registry);

}  // namespace game
