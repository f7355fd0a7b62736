#pragma once
// Scend_Cutscene_Off: on the mid-level cut-scene. Its end (Cutscene1, bound to the
// cut-scene's stopped notification) puts the bus at Target and hands it back to the player.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace game {

class Scend_Cutscene_Off : public eng::Component {
  public:
    eng::Ref<eng::SceneObject> Target;  // where the bus is put when the cut-scene ends

    void Cutscene1();
};

}  // namespace game
