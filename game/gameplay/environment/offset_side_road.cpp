/*
 * Finds the object's mesh renderer once, then passes it with the clock and scrollSpeed to the
 * shared ScrollMainTexture on every frame.
 */
#include "game/gameplay/environment/offset_side_road.h"

#include "engine/core/objects/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/environment/scroll_texture.h"

namespace game {

void offset_side_road::OnFirstFrame() {
    rend = Get<eng::MeshRenderer>();
}

void offset_side_road::OnFrame() {
    ScrollMainTexture(rend.Get(), GetTime(), scrollSpeed);
}

}  // namespace game
