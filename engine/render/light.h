#pragma once
// Light: a light source. Switching the component (or its object) off switches it off;
// IsLit() says whether it shines.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Light : public Component {
  public:
    float intensity = 1;
    Color color;
    bool directional = false;  // the sun: lights the whole scene

    bool IsLit() const { return IsActiveAndEnabled() && intensity > 0; }
};

}  // namespace eng
