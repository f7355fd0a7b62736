#pragma once
// VehicleStats: scene data carried by a bus (its static camera poses); no behaviour.
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace game {

class VehicleStats : public eng::Component {
  public:
    std::vector<eng::Ref<eng::SceneObject>> staticCamPoses;
    eng::Ref<eng::SceneObject> StaticCam;
};

}  // namespace game
