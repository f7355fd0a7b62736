#include "game/gameplay/environment/rotate_object.h"

#include "engine/core/registry.h"
#include "game/gameplay/environment/spin.h"

namespace game {

void RotateObject::OnFrame() {
    SpinOneAxis(GetTransform(), rotateSpeed, rotateX, rotateY, rotateZ);
}

BUS_REGISTER_COMPONENT(RotateObject, "RotateObject") {
    r.Field("rotateSpeed", &RotateObject::rotateSpeed);
    r.Field("rotateX", &RotateObject::rotateX);
    r.Field("rotateY", &RotateObject::rotateY);
    r.Field("rotateZ", &RotateObject::rotateZ);
}

}  // namespace game
