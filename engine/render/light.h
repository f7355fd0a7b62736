#pragma once
// Light: a light source. Switching the component (or its object) off switches it off;
// IsLit() says whether it shines.
#include "engine/core/math.h"
#include "engine/core/objects/component.h"

namespace eng {

class Light : public Component {
  public:
    float intensity = 1;
    Color color;
    bool directional = false;  // the sun: lights the whole scene

    bool IsLit() const { return IsRunning() && intensity > 0; }
};

}  // namespace eng
