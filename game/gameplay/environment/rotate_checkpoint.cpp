/*
 * Passes its speed and axis flags to SpinOneAxis every frame; with no flag set it stays still.
 */
#include "game/gameplay/environment/rotate_checkpoint.h"

#include "game/gameplay/environment/spin.h"

namespace game {

void RotateCheckpoint::OnFrame() {
    SpinOneAxis(GetTransform(), rotateSpeed, rotateX, rotateY, rotateZ);
}

}  // namespace game
