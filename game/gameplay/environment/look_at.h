#pragma once
// LookAt: keeps its object facing the player's vehicle.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace game {

class LookAt : public eng::Component {
  public:
    eng::Ref<eng::SceneObject> target;  // the active player vehicle, taken on the first frame

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace game
