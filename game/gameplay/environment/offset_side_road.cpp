#include "game/gameplay/environment/offset_side_road.h"

#include "engine/core/registry.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/environment/scroll_texture.h"

namespace game {

void offset_side_road::OnFirstFrame() {
    rend = GetComponent<eng::MeshRenderer>();
}

void offset_side_road::OnFrame() {
    ScrollMainTexture(rend.Get(), GetTime(), scrollSpeed);
}

BUS_REGISTER_COMPONENT(offset_side_road, "offset_side_road") {
    r.Field("scrollSpeed", &offset_side_road::scrollSpeed);
    r.Field("rend", &offset_side_road::rend);
}

}  // namespace game
