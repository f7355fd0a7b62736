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
    float spotAngle = 0;  // degrees across a spot's cone along the object's forward; 0: all round
    float range = 20;     // metres a lamp reaches

    bool IsLit() const { return IsRunning() && intensity > 0; }
};

}  // namespace eng
