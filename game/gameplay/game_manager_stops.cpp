// GameManager: the passengers walking into the bus and out of it at the stops.
#include "game/gameplay/game_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/paths/path_mover.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/gameplay/bus_controller.h"
#include "game/gameplay/game_manager_lists.h"

namespace game {

using game_manager::At;
using game_manager::Switch;

namespace {

// Prefers an animator on the passenger itself over one further down; callers must expect null when
// there is neither.
eng::Animator* AnimatorOf(eng::SceneObject& passenger) {
    if (auto* a = passenger.Get<eng::Animator>()) return a;
    return passenger.FindBelow<eng::Animator>(true);
}

}  // namespace

eng::Routine GameManager::Passengers_MoveToBus() {
    co_await eng::WaitSeconds(5);
    // Loops over a copy, because the routine is suspended between passengers and a refill of
    // Passengers meanwhile would invalidate a loop over the member.
    const auto passengers = Passengers;
    for (const auto& passenger : passengers) {
        co_await eng::WaitSeconds(1.5);
        // Tested after the wait, since the passenger may have been destroyed during it.
        if (!passenger) continue;
        if (auto* mover = passenger->Get<eng::PathMover>()) mover->StartMove();
        if (auto* animator = AnimatorOf(*passenger)) animator->SetBool("Walk", true);
    }
    // Leaves the last passenger time to walk in before the drag is released. With 4 passengers the
    // release comes after 5 + 4 x 1.5 + 5 = 16 seconds.
    co_await eng::WaitSeconds(5);
    DragDown();
}

eng::Routine GameManager::Passengers_DropToBus() {
    co_await eng::WaitSeconds(2);
    const auto passengers = Passengers;
    for (const auto& passenger : passengers) {
        auto* mover = passenger ? passenger->Get<eng::PathMover>() : nullptr;
        if (mover) {
            // The direction is set before StartMove, so the walk out follows the boarding path
            // backwards.
            mover->reverse = true;
            mover->moveToPath = false;
        }
        co_await eng::WaitSeconds(1);
        if (!passenger) continue;
        if (mover) mover->StartMove();
        if (auto* animator = AnimatorOf(*passenger)) {
            animator->SetBool("sit", false);
            animator->SetBool("Walk", true);
        }
    }
    // There is no closing wait here: with 4 passengers the drag drops after 2 + 4 x 1 = 6 seconds,
    // as the last one sets off.
    DragDown();
}

void GameManager::Passanger_Sit() {
    StartRoutine(PassangerSit());
}

eng::Routine GameManager::PassangerSit() {
    co_await eng::WaitSeconds(0.13);
    DragDown();
    // A bus without a vehicle controller skips this step, yet the cameras and controls below are
    // still handed back.
    if (eng::VehicleController* v = SelectedVehicle()) v->engineRunning = true;
    if (Bus_Controller* bus = Vehicle_Selected ? Vehicle_Selected->Get<Bus_Controller>() : nullptr)
        Switch(bus->BusCamera, false);
    Switch(Follow_Camera, true);
    Switch(Controls_Canvas, true);
}

}  // namespace game
