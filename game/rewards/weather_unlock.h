#pragma once
// WeatherUnlock: the lock overlay of one weather choice, removed for this menu visit when
// the player earns a rewarded ad. Nothing is stored.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/ui/button.h"

namespace game {

class WeatherUnlock : public eng::Component {
  public:
    eng::Ref<eng::Button> Weather;

    void Weather_Unlock_Add();
    void WeatherUnlock1();
};

}  // namespace game
