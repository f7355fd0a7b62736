#pragma once
// offset_side_road: scrolls its own material's main texture sideways with game time.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class offset_side_road : public eng::Component {
  public:
    float scrollSpeed = 0.5f;
    eng::Ref<eng::MeshRenderer> rend;  // found on the first frame

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace game
