/*
 * Finds the bus the player controls and drives it, either with inputs held over a number of frames
 * or through the engine's Autopilot. Both commands start at PlayerBus, so a scene without a bus
 * ends in a ScriptError before any control changes.
 */
#include "scenario/player_bus.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/paths/path_container.h"
#include "engine/vehicle/autopilot.h"
#include "engine/vehicle/vehicle_controller.h"
#include "scenario/paths.h"
#include "scenario/session.h"

namespace sim {

namespace {

// An active object of the right name but without a PathContainer is passed over and the search
// goes on; null when none fits.
eng::PathContainer* LevelRoute(eng::Engine& engine) {
    for (eng::SceneObject* o : HierarchyOrder(engine)) {
        if (o->name == "AutopilotRoute" && o->IsOnInTree()) {
            if (auto* path = o->Get<eng::PathContainer>()) return path;
        }
    }
    return nullptr;
}

}  // namespace

eng::SceneObject& PlayerBus(eng::Engine& engine) {
    if (auto* v = eng::VehicleController::ActivePlayer(engine)) return v->GetObject();
    if (eng::SceneObject* o = engine.FindTagged("Player")) return *o;
    throw ScriptError("no player bus: no active player vehicle and no active object tagged Player");
}

void DriveFor(Session& session, float throttle, float steer, double seconds) {
    eng::SceneObject& bus = PlayerBus(session.Engine());
    auto* v = bus.Get<eng::VehicleController>();
    if (!v) throw ScriptError("the player bus " + bus.Path() + " has no VehicleController");
    // Session::Frame runs the game, which may destroy the controller, so the loop and the final
    // release test this reference instead of using `v`.
    eng::Ref<eng::VehicleController> ref(v);
    // A part of a step counts as a whole frame: 1.01 s at a step of 0.02 is 50.5, so 51 frames.
    // The 1e-6 absorbs rounding: a quotient of 50.0000001 stays 50 instead of becoming 51. Zero
    // seconds gives no frame.
    const auto frames = static_cast<std::uint64_t>(std::ceil(seconds / session.Step() - 1e-6));
    for (std::uint64_t i = 0; i < frames && ref; ++i) {
        ref->SetInput(throttle, steer, 0);
        session.Frame();
    }
    if (ref) ref->ClearInput();
}

void SetAutopilot(eng::Engine& engine, bool on) {
    eng::SceneObject& bus = PlayerBus(engine);
    auto* pilot = bus.Get<eng::Autopilot>();
    if (!on) {
        if (pilot) pilot->SetEnabled(false);
        if (auto* v = bus.Get<eng::VehicleController>()) v->ClearInput();
        return;
    }
    if (!bus.Get<eng::VehicleController>())
        throw ScriptError("the player bus " + bus.Path() + " has no VehicleController");
    // The route is looked up before an Autopilot is added, so a level without one throws with the
    // bus unchanged.
    eng::PathContainer* route = LevelRoute(engine);
    if (!route)
        throw ScriptError("no level route: no active object AutopilotRoute with a PathContainer");
    std::vector<eng::Vec3> points;
    for (std::size_t i = 0; i < route->Count(); ++i) points.push_back(route->Point(i));
    // Added only when the bus has none, so switching on repeatedly reuses one component. The route
    // is set before enabling.
    if (!pilot) pilot = &bus.Add<eng::Autopilot>();
    pilot->SetRoute(std::move(points));
    pilot->SetEnabled(true);
}

}  // namespace sim
