#pragma once
// Shadow: a blob shadow that hovers `offset` above its target and turns with its heading
// only. It leaves its parent when the scene starts so the parent's tilt never reaches it.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace game {

class Shadow : public eng::Component {
  public:
    eng::Ref<eng::SceneObject> target;
    float offset = 0;  // height above the target

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace game
