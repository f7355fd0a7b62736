#pragma once
// Button: a clickable UI element. Scene bindings and code listeners share its onClick event:
//
//   auto id = button.onClick.AddListener([] { ... });   // RemoveListener(id) to stop
//   button.Click();                                      // what a player's click does
//
// A click does nothing while the button is not interactable, its component is disabled or
// its object is not active in the hierarchy.
#include "engine/core/event.h"
#include "engine/core/objects/component.h"

namespace eng {

class Button : public Component {
  public:
    bool interactable = true;
    Event onClick;

    // True when the click reached the listeners.
    bool Click();
    bool CanClick() const { return interactable && IsRunning(); }
    void SetInteractable(bool on) { interactable = on; }
};

}  // namespace eng
