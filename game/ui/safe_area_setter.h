#pragma once
// SafeAreaSetter: fits its own screen-space panel into the device's safe area (the part of
// the screen free of notches and rounded corners), once, when it is created.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {
class LayoutRect;
}

namespace game {

class SafeAreaSetter : public eng::Component {
  public:
    eng::Ref<eng::LayoutRect> panelRect;

    void ApplySafeArea();
    void OnCreated() override;
};

}  // namespace game
