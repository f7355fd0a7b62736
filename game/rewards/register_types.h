#pragma once

namespace eng {
class Registry;
}

namespace game {

// Registers the component types of game/rewards.
void RegisterRewardsTypes(eng::Registry& registry);

}  // namespace game
