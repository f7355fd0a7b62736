/*
 * Forwards drags to the linked camera rig; without one they are dropped.
 */
#include "game/gameplay/cameras/camera_drag.h"

#include "game/gameplay/cameras/rotate_cam_with_touch.h"

namespace game {

void CameraDrag::OnDrag(const eng::PointerEvent& data) {
    if (RotateCamWithTouch* c = cam.Get()) c->OnDrag(data);
}

}  // namespace game
