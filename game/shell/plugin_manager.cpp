/*
 * Hands its object to the engine as persistent on creation; the reordering is skipped when the
 * child is absent.
 */
#include "game/shell/plugin_manager.h"

#include "engine/core/engine.h"

namespace game {

void PluginManager::OnCreated() {
    GetEngine().MarkPersistent(GetObject());
}

void PluginManager::OnEditorValidate() {
    if (eng::SceneObject* canvas = GetObject().FindChild("Canvas_Plugin")) canvas->MoveToEnd();
}

}  // namespace game
