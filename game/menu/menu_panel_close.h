#pragma once
// MenuPanelClose: the close control of a message panel (e.g. "not enough coins"); its
// button binds Close, which switches the panel off.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace game {

class MenuPanelClose : public eng::Component {
  public:
    eng::Ref<eng::SceneObject> Panel;

    void Close();
};

}  // namespace game
