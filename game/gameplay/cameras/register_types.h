#pragma once

namespace eng {
class Registry;
}

namespace game {

// Registers the component types of game/gameplay/cameras.
void RegisterCameraTypes(eng::Registry& registry);

}  // namespace game
