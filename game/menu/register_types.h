#pragma once

namespace eng {
class Registry;
}

namespace game {

// Registers the component types of game/menu.
void RegisterMenuTypes(eng::Registry& registry);

}  // namespace game
