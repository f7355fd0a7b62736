#pragma once
// The player's bus as the runner's commands see it: the active player VehicleController's
// object, else the first active object tagged "Player".
namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

namespace sim {

class Session;

// Throws ScriptError when the scene has no player bus.
eng::SceneObject& PlayerBus(eng::Engine& engine);
// Holds the controls for `seconds` of real time, one input per frame.
void DriveFor(Session& session, float throttle, float steer, double seconds);
// On: an enabled Autopilot on the bus, routed along the active "AutopilotRoute" path.
// Off: the autopilot disabled and the controls released.
void SetAutopilot(eng::Engine& engine, bool on);

}  // namespace sim
