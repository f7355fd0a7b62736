#pragma once
// The texture scroll shared by the road and material scrollers: the main texture's offset
// runs with game time since start-up, so every scroller of a speed stays in step.
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace game {

inline void ScrollMainTexture(eng::MeshRenderer* renderer, const eng::Time& time, float speed) {
    if (!renderer) return;
    renderer->SetTextureOffset("_MainTex", {static_cast<float>(time.gameTime) * speed, 0});
}

}  // namespace game
