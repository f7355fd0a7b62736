#include "game/gameplay/level_position.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/objects/scene_object.h"
#include "game/gameplay/bus_controller.h"
#include "game/gameplay/bus_stop_steps.h"
#include "game/gameplay/game_manager.h"

namespace game {

void LevelPosition::Pickposition() {
    PlaceBusAt(1);
}

void LevelPosition::Dropposition() {
    // Set before the bus is placed, so the phase changes even when PlaceBusAt finds no bus or
    // pose.
    dropping_ = true;
    PlaceBusAt(2);
}

void LevelPosition::Passengers_Arrived() {
    if (!dropping_) {
        Boarding_End.Invoke();
    } else if (!ended_) {
        ended_ = true;
        Level_End.Invoke();
    }
}

void LevelPosition::PlaceBusAt(std::size_t child) {
    eng::SceneObject* bus = nullptr;
    if (GameManager* gm = GameManager::_Instance.Get()) bus = gm->Vehicle_Selected.Get();
    // The controller's own object stands in when GameManager or its selected vehicle is missing.
    if (!bus && Bus_Controller::instance) bus = &Bus_Controller::instance->GetObject();
    eng::SceneObject* pose = GetObject().Child(child);
    if (!bus || !pose) {
        eng::Log::Error("[Stops] LevelPosition on " + GetObject().Path() + ": no bus or no child " +
                        std::to_string(child));
        return;
    }
    stops::PlaceBus(*bus, *pose);
}

}  // namespace game
