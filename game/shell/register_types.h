#pragma once

namespace eng {
class Registry;
}

namespace game {

// Registers the component types of game/shell.
void RegisterShellTypes(eng::Registry& registry);

}  // namespace game
