#include "game/gameplay/environment/rotator.h"

#include "engine/core/registry.h"

namespace game {

void Rotator::OnFrame() {
    GetTransform().Rotate(eng::Vec3::Up(), Rotationspeed * GetTime().deltaTime, eng::Space::Self);
}

BUS_REGISTER_COMPONENT(Rotator, "Rotator") {
    r.Field("Rotationspeed", &Rotator::Rotationspeed);
}

}  // namespace game
