// The component types of this module, with their scene-editor fields and bound operations.
#include "game/shell/register_types.h"
#include <string>
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/prefs/prefs_service.h"
#include "game/shell/att_acess.h"
#include "game/shell/custom_splish.h"
#include "game/shell/persist_across_scenes.h"
#include "game/shell/player_pref.h"
#include "game/shell/plugin_manager.h"
#include "game/shell/pref_deleat.h"
#include "game/shell/scene_load.h"
#include "platform/tracking/tracking.h"

namespace game {

namespace {

// Each type registered below has its own overload here, kept local by the unnamed namespace. A
// field left out of its overload is not bound.
void Describe([[maybe_unused]] eng::TypeBuilder<ATTAcess>& r) {
    BUS_FIELD(r, sceneLoaded);
}

void Describe([[maybe_unused]] eng::TypeBuilder<CustomSplish>& r) {
    // Belongs to the class rather than to one component, so it goes through the static form of the
    // macro.
    BUS_STATIC_FIELD(r, Is_From_Splish);
    BUS_FIELD(r, sceneToLoad);
    BUS_FIELD(r, minimumLoadTime);
    BUS_FIELD(r, loadStartTime);
}

// Empty because the type has no fields to bind; the overload still exists, like those of its
// neighbours.
void Describe([[maybe_unused]] eng::TypeBuilder<PersistAcrossScenes>& r) {}

void Describe([[maybe_unused]] eng::TypeBuilder<PluginManager>& r) {}

void Describe([[maybe_unused]] eng::TypeBuilder<PrefDeleat>& r) {}

void Describe([[maybe_unused]] eng::TypeBuilder<SceneLoad>& r) {}

}  // namespace

// Keep this list in step with the overloads above when a component is added or removed.
void RegisterShellTypes(eng::Registry& registry) {
    BUS_TYPE(registry, ATTAcess);
    BUS_TYPE(registry, CustomSplish);
    BUS_TYPE(registry, PersistAcrossScenes);
    BUS_TYPE(registry, PluginManager);
    BUS_TYPE(registry, PrefDeleat);
    BUS_TYPE(registry, SceneLoad);
}

}  // namespace game
