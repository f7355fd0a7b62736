#pragma once

namespace eng {
class Registry;
}

namespace game {

// Registers the component types of game/ads.
void RegisterAdsTypes(eng::Registry& registry);

}  // namespace game
