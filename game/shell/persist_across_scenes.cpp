#include "game/shell/persist_across_scenes.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace game {

void PersistAcrossScenes::OnFirstFrame() {
    GetEngine().MarkPersistent(GetObject());
}

BUS_REGISTER_COMPONENT(PersistAcrossScenes, "PersistAcrossScenes") {}

}  // namespace game
