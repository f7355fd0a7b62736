#pragma once
// Material_Movement: scrolls its own material's main texture sideways with game time.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class Material_Movement : public eng::Component {
  public:
    float Speed = 1;
    eng::Ref<eng::MeshRenderer> renderer;  // found on the first frame

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace game
