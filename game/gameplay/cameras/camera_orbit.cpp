/*
 * Adds pointer movement to two stored angles on the frame update and writes them as the object's
 * local rotation, with roll 0.
 */
#include "game/gameplay/cameras/camera_orbit.h"

#include "engine/core/engine.h"
#include "engine/ui/pointer_input.h"

namespace game {

void CAmeraOrbit::OnFrame() {
    const eng::PointerInput& input = GetEngine().Get<eng::PointerInput>();
    const float dt = GetTime().deltaTime;
    // An axis value of 0.5 at sensitivity 100 over 0.02 s adds 1 degree.
    rotationy += input.AxisX() * mouseSensitivity * dt;
    rotationx += input.AxisY() * mouseSensitivity * dt;
    rotationx = eng::Clamp(rotationx, 0.f, 0.f);  // a look-around, never a tilt
    GetTransform().SetLocalEulerAngles({rotationx, rotationy, 0});
}

}  // namespace game
