#pragma once
// BusCamera_Two: on the cargo cameras. Their animations call these when they end, and the
// cargo panel of the stop opens.
#include "engine/core/objects/component.h"

namespace game {

class BusCamera_Two : public eng::Component {
  public:
    void Loading_Supply();  // cargo pick-up: GP_Manager.Load_Supply_Panel on
    void Loading_Drop();    // cargo drop-off: GP_Manager.LoadDrop_Panel on
};

}  // namespace game
