#pragma once
// Image: a picture drawn in its LayoutRect, tinted by `color`; fillAmount (0..1) shows a
// part of it, as progress bars and countdown rings do.
#include <string>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"

namespace eng {

class Image : public Component {
  public:
    std::string picture;
    Color color;
    float fillAmount = 1;

    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    void SetOpacity(float alpha) { color.a = Clamp01(alpha); }
};

}  // namespace eng
