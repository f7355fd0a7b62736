// Scene-editor fields of the vehicle components.
#include "engine/core/registry.h"
#include "engine/vehicle/vehicle.h"

namespace eng {

// StartEngine and KillEngine just flip engineRunning, which Drive consults on its next step. With
// the engine off there is no drive force, but brake input and steering still work. SetIndicator
// turns a state outside 0-3 into 0 before storing it.
BUS_REGISTER_COMPONENT(VehicleController, "VehicleController") {
    // The quoted name is separate from the member pointer, so renaming a C++ member does not by
    // itself change the name the field is registered under.
    r.Field("engineTorque", &VehicleController::engineTorque)
        .Field("brakeTorque", &VehicleController::brakeTorque)
        .Field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .Field("steerSpeed", &VehicleController::steerSpeed)
        .Field("maxSpeedKmh", &VehicleController::maxSpeedKmh)
        .Field("reverseSpeedKmh", &VehicleController::reverseSpeedKmh)
        .Field("wheelRadius", &VehicleController::wheelRadius)
        .Field("frontAxle", &VehicleController::frontAxle)
        .Field("rearAxle", &VehicleController::rearAxle)
        .Field("rearAxles", &VehicleController::rearAxles)
        .Field("rearAxleSpacing", &VehicleController::rearAxleSpacing)
        .Field("trackWidth", &VehicleController::trackWidth)
        .Field("wheelHeight", &VehicleController::wheelHeight)
        .Field("suspensionRestLength", &VehicleController::suspensionRestLength)
        .Field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .Field("suspensionDamping", &VehicleController::suspensionDamping)
        .Field("suspensionCompression", &VehicleController::suspensionCompression)
        .Field("wheelFriction", &VehicleController::wheelFriction)
        .Field("rollInfluence", &VehicleController::rollInfluence)
        .Field("engineRunning", &VehicleController::engineRunning)
        .Field("indicatorState", &VehicleController::indicatorState)
        .Field("canControl", &VehicleController::canControl)
        .Field("isPlayer", &VehicleController::isPlayer)
        .Property("speedKmh", FieldKind::Float,
                  [](const VehicleController& v) { return v.SpeedKmh(); })
        .Method("StartEngine", &VehicleController::StartEngine)
        .Method("KillEngine", &VehicleController::KillEngine)
        .Method("SetIndicator", &VehicleController::SetIndicator)
        .Method("ClearInput", &VehicleController::ClearInput);
}

// An empty target makes the camera follow the active player vehicle. Setting the member directly
// leaves the snap flag alone, so the camera glides to the new vehicle, whereas SetTarget makes it
// jump. A followRate of 0 or less holds the position after the first snap while the camera still
// turns to look.
BUS_REGISTER_COMPONENT(FollowCamera, "FollowCamera") {
    r.Field("target", &FollowCamera::target)
        .Field("distance", &FollowCamera::distance)
        .Field("height", &FollowCamera::height)
        .Field("lookHeight", &FollowCamera::lookHeight)
        .Field("followRate", &FollowCamera::followRate);
}

// TargetSpeed raises cruiseKmh to at least 1 and keeps the corner speed between 1 m/s and cruise.
// arriveRadius also sets how far off a passed point may lie and still count: with 3, up to 9 m for
// points before the last. An empty route reads as finished, since index 0 already equals its size.
BUS_REGISTER_COMPONENT(Autopilot, "Autopilot") {
    r.Field("route", &Autopilot::route)
        .Field("cruiseKmh", &Autopilot::cruiseKmh)
        .Field("arriveRadius", &Autopilot::arriveRadius)
        .Field("cornerKmh", &Autopilot::cornerKmh)
        .Property("nextIndex", FieldKind::Int, [](const Autopilot& a) { return a.NextIndex(); })
        .Property("finished", FieldKind::Bool, [](const Autopilot& a) { return a.Finished(); });
}

}  // namespace eng
