#pragma once
// CAmeraOrbit: a yaw-only look-around driven by the horizontal pointer axis; it never tilts.
#include "engine/core/objects/component.h"

namespace game {

class CAmeraOrbit : public eng::Component {
  public:
    float mouseSensitivity = 100;
    float rotationy = 0;  // yaw
    float rotationx = 0;  // pitch, held at 0

    void OnFrame() override;
};

}  // namespace game
