#pragma once
// Main_Menu_Camera_Script: the end hook of the menu camera's opening animation. Camera()
// brings up the profile-name panel and the coin counter of the live menu controller.
#include "engine/core/objects/component.h"

namespace game {

class Main_Menu_Camera_Script : public eng::Component {
  public:
    void Camera();
};

}  // namespace game
