#include "game/shell/scene_load.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace game {

eng::Ref<SceneLoad> SceneLoad::Instance;

void SceneLoad::OnFirstFrame() {
    GetEngine().LoadScene(1);
}

BUS_REGISTER_COMPONENT(SceneLoad, "SceneLoad") {}

}  // namespace game
