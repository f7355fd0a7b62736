#pragma once
// Camera: a view into the scene. The enabled camera drawn last wins the screen (depth order).
#include "engine/core/objects/component.h"

namespace eng {

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f, farClip = 1000;
    int depth = 0;
};

}  // namespace eng
