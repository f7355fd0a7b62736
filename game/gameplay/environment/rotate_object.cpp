/*
 * Spins by a fixed step per frame: at the default speed 2, 60 frames make 120 degrees.
 */
#include "game/gameplay/environment/rotate_object.h"

#include "game/gameplay/environment/spin.h"

namespace game {

void RotateObject::OnFrame() {
    SpinOneAxis(GetTransform(), rotateSpeed, rotateX, rotateY, rotateZ);
}

}  // namespace game
