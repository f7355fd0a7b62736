/*
 * Passes a requested on or off state to the owning object's SwitchOn.
 */
#include "engine/ui/visibility.h"

#include "engine/core/objects/scene_object.h"

namespace eng {

void Visibility::SetVisible(bool on) {
    GetObject().SwitchOn(on);
}

}  // namespace eng
