#include "game/gameplay/environment/material_movement.h"

#include "engine/core/registry.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/environment/scroll_texture.h"

namespace game {

void Material_Movement::OnFirstFrame() {
    renderer = GetComponent<eng::MeshRenderer>();
}

void Material_Movement::OnFrame() {
    ScrollMainTexture(renderer.Get(), GetTime(), Speed);
}

BUS_REGISTER_COMPONENT(Material_Movement, "Material_Movement") {
    r.Field("Speed", &Material_Movement::Speed);
    r.Field("renderer", &Material_Movement::renderer);
}

}  // namespace game
