/*
 * Both callbacks look up GP_Manager when they are called and switch on their cargo panel there;
 * without a GP_Manager they log an error that names the callback and change nothing.
 */
#include "game/gameplay/bus_camera_two.h"

#include "engine/core/log.h"
#include "game/gameplay/bus_stop_steps.h"
#include "game/gameplay/gp_manager.h"

namespace game {

void BusCamera_Two::Loading_Supply() {
    if (GP_Manager* gp = GP_Manager::_Instance.Get()) {
        stops::Switch(gp->Load_Supply_Panel, true, "GP_Manager.Load_Supply_Panel");
    } else {
        eng::Log::Error("[Stops] Loading_Supply: missing GP_Manager");
    }
}

void BusCamera_Two::Loading_Drop() {
    if (GP_Manager* gp = GP_Manager::_Instance.Get()) {
        stops::Switch(gp->LoadDrop_Panel, true, "GP_Manager.LoadDrop_Panel");
    } else {
        eng::Log::Error("[Stops] Loading_Drop: missing GP_Manager");
    }
}

}  // namespace game
