#pragma once
// GameAnalyticsInitializer: a scene component kept for an analytics SDK the game does not
// ship; its first frame does nothing.
#include "engine/core/objects/component.h"

namespace game {

class GameAnalyticsInitializer : public eng::Component {
  public:
    void OnFirstFrame() override {}
};

}  // namespace game
