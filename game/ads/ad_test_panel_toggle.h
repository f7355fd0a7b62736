#pragma once
// AdTestPanelToggle: shows the ad test panel while the ad layer's debug switch (the facade's
// DebugMode) is on. Checked on the first frame and whenever Refresh is called.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace game {

class AdTestPanelToggle : public eng::Component {
  public:
    eng::Ref<eng::SceneObject> panel;

    void OnFirstFrame() override { Refresh(); }
    void Refresh();
};

}  // namespace game
