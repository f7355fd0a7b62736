#pragma once
// RotateObject: a spinning prop. Turns about one of its own axes by rotateSpeed degrees every frame
// (per frame, not per second, so its pace follows the frame rate).
#include "engine/core/objects/component.h"

namespace game {

class RotateObject : public eng::Component {
  public:
    float rotateSpeed = 2;
    bool rotateX = false;
    bool rotateY = false;
    bool rotateZ = false;

    void OnFrame() override;
};

}  // namespace game
