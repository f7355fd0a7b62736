/*
 * Finds the object's mesh renderer once, then passes it with the clock and Speed to the shared
 * ScrollMainTexture on every frame.
 */
#include "game/gameplay/environment/material_movement.h"

#include "engine/core/objects/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/environment/scroll_texture.h"

namespace game {

void Material_Movement::OnFirstFrame() {
    renderer = Get<eng::MeshRenderer>();
}

void Material_Movement::OnFrame() {
    ScrollMainTexture(renderer.Get(), GetTime(), Speed);
}

}  // namespace game
