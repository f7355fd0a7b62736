#pragma once

namespace eng {
class Registry;
}

namespace game {

// Registers the component types of game/gameplay/environment.
void RegisterEnvironmentTypes(eng::Registry& registry);

}  // namespace game
