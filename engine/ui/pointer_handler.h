#pragma once
// Pointer events. PointerInput delivers them to the PointerHandler components (active and
// enabled) on the object under the pointer; override the hooks you need. Positions and
// deltas are screen pixels (origin bottom-left); pointerId is the touch (0 for the mouse).
// Order for a click: Down, Up, Click. For a drag: Down, BeginDrag, Drag, EndDrag, Up (no Click).
#include "engine/core/math.h"
#include "engine/core/objects/component.h"

namespace eng {

struct PointerEvent {
    Vec2 position, delta;
    int pointerId = 0;
    Vec2 pressPosition;  // where this pointer went down
};

class PointerHandler : public Component {
  public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace eng
