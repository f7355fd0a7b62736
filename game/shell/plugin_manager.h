#pragma once
// PluginManager: the root of the persistent services. Its object survives every scene load;
// its "Canvas_Plugin" child is kept last among its siblings so the services' canvas draws
// above the rest (an editing-time rule, applied when the scene file is read).
#include "engine/core/objects/component.h"

namespace game {

class PluginManager : public eng::Component {
  public:
    void OnCreated() override;
    void OnEditorValidate() override;
};

}  // namespace game
