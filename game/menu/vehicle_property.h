#pragma once
// VehicleProperty: the price of one garage bus, set in the scene.
#include "engine/core/objects/component.h"

namespace game {

class VehicleProperty : public eng::Component {
  public:
    int Price = 0;
};

}  // namespace game
