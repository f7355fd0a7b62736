#include "engine/ui/button.h"

#include "engine/core/engine.h"

namespace eng {

bool Button::Click() {
    if (!CanClick()) return false;
    // A throwing handler ends this click only, as any hook would.
    GetEngine().Guard("Button.onClick", this, [this] { onClick.Invoke(); });
    return true;
}

}  // namespace eng
