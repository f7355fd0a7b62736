#pragma once
// Rotator: turns about its own Y axis at Rotationspeed degrees per second of game time.
#include "engine/core/objects/component.h"

namespace game {

class Rotator : public eng::Component {
  public:
    float Rotationspeed = 0;

    void OnFrame() override;
};

}  // namespace game
