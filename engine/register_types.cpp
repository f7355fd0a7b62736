/*
 * Gathers the engine's component types by handing the registry one registration function per
 * module. They are passed by address to Use instead of being called directly, so a module that is
 * also registered elsewhere still runs once.
 */
#include "engine/register_types.h"

#include "engine/anim/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/core/reflect/registry.h"
#include "engine/paths/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "engine/ui/register_types.h"
#include "engine/vehicle/register_types.h"

namespace eng {

void RegisterEngineTypes(Registry& registry) {
    registry.Use(&RegisterPhysicsTypes);
    registry.Use(&RegisterVehicleTypes);
    registry.Use(&RegisterPathsTypes);
    registry.Use(&RegisterUiTypes);
    registry.Use(&RegisterAnimTypes);
    registry.Use(&RegisterAudioTypes);
    registry.Use(&RegisterRenderTypes);
}

}  // namespace eng
