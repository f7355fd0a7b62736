#pragma once

namespace eng {
class Registry;
}

namespace game {

// Registers the component types of game/ui.
void RegisterUiTypes(eng::Registry& registry);

}  // namespace game
