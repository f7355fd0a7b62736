/*
 * Marks its object persistent on the first frame, so later scene loads leave it in place.
 */
#include "game/shell/persist_across_scenes.h"

#include "engine/core/engine.h"

namespace game {

void PersistAcrossScenes::OnFirstFrame() {
    GetEngine().MarkPersistent(GetObject());
}

}  // namespace game
