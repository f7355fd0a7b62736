#pragma once
// CustomSplish: the splash. It loads the menu in the background with activation held,
// keeps itself on screen for at least minimumLoadTime seconds from the start of the load,
// and switches the platform log off for the rest of the process.
#include <string>

#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"

namespace game {

class CustomSplish : public eng::Component {
  public:
    static eng::PerEngine<bool> Is_From_Splish;

    std::string sceneToLoad = "GameScene";
    float minimumLoadTime = 2.f;
    float loadStartTime = 0.f;

    void OnFirstFrame() override;

  private:
    eng::Routine LoadRoutine();
};

}  // namespace game
