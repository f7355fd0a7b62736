#pragma once

namespace eng {
class Registry;
}

namespace game {

// Registers the component types of game/gameplay.
void RegisterGameplayTypes(eng::Registry& registry);

}  // namespace game
