#pragma once
// Visibility: lets a scene binding show or hide the object it sits on, as a pair of buttons
// that take turns (sound on / sound off) needs: each press hides itself and shows the other.
#include "engine/core/objects/component.h"

namespace eng {

class Visibility : public Component {
  public:
    void SetVisible(bool on);
};

}  // namespace eng
