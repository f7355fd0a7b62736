#pragma once
// Slider: a value between minValue and maxValue (0..1 by default). SetValue clamps to the
// range and fires onValueChanged when the value changes; writing `value` directly does not.
#include "engine/core/event.h"
#include "engine/core/objects/component.h"

namespace eng {

class Slider : public Component {
  public:
    float value = 0;
    float minValue = 0, maxValue = 1;
    Event onValueChanged;

    void SetValue(float v);
    // Position of the value within the range, 0..1 (0 when the range is empty).
    float NormalizedValue() const;
};

}  // namespace eng
