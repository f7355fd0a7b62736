#pragma once
// Image: a picture drawn in its LayoutRect, tinted by `color`; fillAmount (0..1) shows a
// part of it, as progress bars and countdown rings do. A raycast target (a panel's card)
// takes the pointer while it shows, so a press on it reaches nothing drawn under it.
#include <string>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"

namespace eng {

class Image : public Component {
  public:
    std::string picture;
    Color color;
    float fillAmount = 1;
    bool raycastTarget = false;

    // On, enabled and not faded out: what the pointer stops at.
    bool CatchesPointer() const { return raycastTarget && IsRunning() && color.a > 0.01f; }

    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    void SetOpacity(float alpha) { color.a = Clamp01(alpha); }
};

}  // namespace eng
