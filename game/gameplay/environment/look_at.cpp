/*
 * Looks up the active player once and turns towards it every frame; with no player at that moment
 * the target is null and nothing turns.
 */
#include "game/gameplay/environment/look_at.h"

#include "engine/core/engine.h"
#include "engine/vehicle/vehicle_controller.h"

namespace game {

void LookAt::OnFirstFrame() {
    eng::VehicleController* player = eng::VehicleController::ActivePlayer(GetEngine());
    target = player ? &player->GetObject() : nullptr;
}

void LookAt::OnFrame() {
    if (const eng::SceneObject* t = target.Get()) GetTransform().LookAt(t->transform.Position());
}

}  // namespace game
