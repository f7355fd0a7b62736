#pragma once
// SceneLoad: a pass-through that loads the menu (build position 1) on its first frame.
#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"

namespace game {

class SceneLoad : public eng::Component {
  public:
    static eng::PerEngine<eng::Ref<SceneLoad>>
        Instance;  // never assigned, kept for the callers that ask

    void OnFirstFrame() override;
};

}  // namespace game
