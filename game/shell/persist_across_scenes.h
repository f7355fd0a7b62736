#pragma once
// PersistAcrossScenes: a marker that keeps its (root) object alive across scene loads.
#include "engine/core/objects/component.h"

namespace game {

class PersistAcrossScenes : public eng::Component {
  public:
    void OnFirstFrame() override;
};

}  // namespace game
