#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace eng {

bool Button::Click() {
    if (!CanClick()) return false;
    // A throwing handler ends this click only, as any hook would.
    GetEngine().Guard("Button.onClick", this, [this] { onClick.Invoke(); });
    return true;
}

BUS_REGISTER_COMPONENT(Button, "Button") {
    r.Field("interactable", &Button::interactable);
    r.Field("onClick", &Button::onClick);
    r.Method("Click", &Button::Click);
    r.Method("SetInteractable", &Button::SetInteractable);
}

}  // namespace eng
