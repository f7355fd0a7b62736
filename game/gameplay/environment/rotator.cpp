/*
 * Turns by Rotationspeed times the frame's deltaTime: at 90, a 0.02 s frame adds 1.8 degrees.
 */
#include "game/gameplay/environment/rotator.h"

#include "engine/core/math.h"
#include "engine/core/objects/transform.h"

namespace game {

void Rotator::OnFrame() {
    GetTransform().Rotate(eng::Vec3::Up(), Rotationspeed * GetTime().deltaTime, eng::Space::Self);
}

}  // namespace game
