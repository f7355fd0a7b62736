/*
 * Requests scene 1 on the first frame, without condition or delay.
 */
#include "game/shell/scene_load.h"

#include "engine/core/engine.h"

namespace game {

eng::PerEngine<eng::Ref<SceneLoad>> SceneLoad::Instance;

void SceneLoad::OnFirstFrame() {
    GetEngine().LoadScene(1);
}

}  // namespace game
