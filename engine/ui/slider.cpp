/*
 * Clamps new slider values and reports real changes, storing the value before listeners run so
 * that they read the new one.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

void Slider::SetValue(float v) {
    if (std::isnan(v)) return;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    if (v == value) return;
    value = v;
    GetEngine().Guard("Slider.onValueChanged", this, [this] { onValueChanged.Invoke(); });
}

float Slider::NormalizedValue() const {
    const float span = maxValue - minValue;
    // A reversed range works too: minValue 10, maxValue 0 and value 4 give -6 / -10 = 0.6.
    return span == 0 ? 0.f : Clamp01((value - minValue) / span);
}

}  // namespace eng
