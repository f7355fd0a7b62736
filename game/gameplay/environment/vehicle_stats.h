#pragma once
// VehicleStats: scene data carried by a bus (its static camera poses); no behaviour.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class VehicleStats : public eng::Component {
  public:
    std::vector<eng::Ref<eng::SceneObject>> staticCamPoses;
    eng::Ref<eng::SceneObject> StaticCam;
};

}  // namespace game
