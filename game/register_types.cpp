/*
 * Passes the registration function of the engine and of each game module to the registry, engine
 * types first, so one call makes the whole set of component types known. A new module needs its
 * include and its own Use line here.
 */
#include "game/register_types.h"

#include "engine/core/reflect/registry.h"
#include "engine/register_types.h"
#include "game/ads/register_types.h"
#include "game/gameplay/cameras/register_types.h"
#include "game/gameplay/environment/register_types.h"
#include "game/gameplay/register_types.h"
#include "game/menu/register_types.h"
#include "game/rewards/register_types.h"
#include "game/services/register_types.h"
#include "game/shell/register_types.h"
#include "game/ui/register_types.h"

namespace game {

void RegisterGameTypes(eng::Registry& registry) {
    // Use receives the function's address instead of the call being made directly, which lets the
    // registry run each function once.
    registry.Use(&eng::RegisterEngineTypes);
    registry.Use(&RegisterShellTypes);
    registry.Use(&RegisterAdsTypes);
    registry.Use(&RegisterGameplayTypes);
    registry.Use(&RegisterCameraTypes);
    registry.Use(&RegisterEnvironmentTypes);
    registry.Use(&RegisterRewardsTypes);
    registry.Use(&RegisterMenuTypes);
    registry.Use(&RegisterServicesTypes);
    registry.Use(&RegisterUiTypes);
}

}  // namespace game
