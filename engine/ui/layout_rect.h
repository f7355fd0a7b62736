#pragma once
// LayoutRect: a UI element's rectangle, placed inside its parent's rectangle by anchors and
// offsets. Screen pixels, origin at the bottom-left, y up.
//
//   anchorMin / anchorMax  corners as fractions of the parent rectangle (0..1 each axis)
//   offsetMin / offsetMax  pixels from those anchor points to the lower-left / upper-right corner
//   pivot                  the point (fraction of this rectangle) that stays put on a resize
//   safeArea               lay out inside the Screen's safe area instead of the parent's
//                          rectangle (a panel kept clear of notches and rounded corners)
//
// The parent rectangle is that of the nearest ancestor carrying a LayoutRect; an element
// without one lays out against the whole Screen. GetRect() is always current; a renderer
// that wants every rectangle at once calls LayoutSubtree() on the root, one top-down pass.
#include "engine/core/math.h"
#include "engine/core/objects/component.h"

namespace eng {

class LayoutRect : public Component {
  public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        bool Contains(Vec2 p) const {
            return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
        }
        Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
        bool operator==(const Rect&) const = default;
    };

    Vec2 anchorMin, anchorMax = {1, 1}, offsetMin, offsetMax, pivot = {0.5f, 0.5f};
    bool safeArea = false;

    Rect GetRect() const;
    // This element's rectangle inside a given parent rectangle.
    Rect RectIn(const Rect& parent) const;
    // The rectangle this element lays out against (nearest LayoutRect ancestor or the screen).
    Rect ParentRect() const;

    // Sets the width (axis 0) or height (axis 1), keeping the anchors and the pivot point.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(Vec2 size);
    Vec2 Size() const;

    // Computes this rectangle and every descendant's in one pass (inactive ones too) and keeps
    // them for LaidOutRect(). Allocation-free.
    void LayoutSubtree();
    void LayoutSubtree(const Rect& parent);
    const Rect& LaidOutRect() const { return laidOut_; }

  private:
    Rect laidOut_;
};

// The nearest LayoutRect strictly above `o`, or null.
LayoutRect* ParentLayoutRect(const SceneObject& o);

}  // namespace eng
