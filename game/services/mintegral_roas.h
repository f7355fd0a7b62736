#pragma once
// MintegralRoas: a scene component kept for an attribution SDK the game does not ship; its
// first frame does nothing.
#include "engine/core/objects/component.h"

namespace game {

class MintegralRoas : public eng::Component {
  public:
    void OnFirstFrame() override {}
};

}  // namespace game
