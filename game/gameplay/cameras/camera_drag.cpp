#include "game/gameplay/cameras/camera_drag.h"

#include "engine/core/registry.h"
#include "game/gameplay/cameras/rotate_cam_with_touch.h"

namespace game {

void CameraDrag::OnDrag(const eng::PointerEvent& data) {
    if (RotateCamWithTouch* c = cam.Get()) c->OnDrag(data);
}

BUS_REGISTER_COMPONENT(CameraDrag, "CameraDrag") {
    r.Field("cam", &CameraDrag::cam);
}

}  // namespace game
