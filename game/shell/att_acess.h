#pragma once
// ATTAcess: the tracking-authorization gate. Each frame it reads and logs the status; once
// the user has answered (authorized or denied) it loads "Splash", exactly once.
#include "engine/core/objects/component.h"

namespace game {

class ATTAcess : public eng::Component {
  public:
    bool sceneLoaded = false;

    void OnFrame() override;
};

}  // namespace game
