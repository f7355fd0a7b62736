#pragma once
// CameraDrag: the drag-sensitive screen area of the chase camera; passes each drag on.
#include "engine/core/objects/ref.h"
#include "engine/ui/pointer_handler.h"

namespace game {

class RotateCamWithTouch;

class CameraDrag : public eng::PointerHandler {
  public:
    eng::Ref<RotateCamWithTouch> cam;

    void OnDrag(const eng::PointerEvent& data) override;
};

}  // namespace game
