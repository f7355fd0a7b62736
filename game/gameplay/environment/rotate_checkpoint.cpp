#include "game/gameplay/environment/rotate_checkpoint.h"

#include "engine/core/registry.h"
#include "game/gameplay/environment/spin.h"

namespace game {

void RotateCheckpoint::OnFrame() {
    SpinOneAxis(GetTransform(), rotateSpeed, rotateX, rotateY, rotateZ);
}

BUS_REGISTER_COMPONENT(RotateCheckpoint, "RotateCheckpoint") {
    r.Field("rotateSpeed", &RotateCheckpoint::rotateSpeed);
    r.Field("rotateX", &RotateCheckpoint::rotateX);
    r.Field("rotateY", &RotateCheckpoint::rotateY);
    r.Field("rotateZ", &RotateCheckpoint::rotateZ);
}

}  // namespace game
