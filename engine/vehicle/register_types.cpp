// The component types of this module, with their scene-editor fields and bound operations.
#include "engine/vehicle/register_types.h"
#include "engine/core/reflect/registry.h"
#include "engine/vehicle/vehicle.h"

namespace eng {

namespace {

void Describe([[maybe_unused]] TypeBuilder<VehicleController>& r) {
    BUS_FIELD(r, engineTorque);
    BUS_FIELD(r, brakeTorque);
    BUS_FIELD(r, maxSteerAngle);
    BUS_FIELD(r, steerSpeed);
    BUS_FIELD(r, maxSpeedKmh);
    BUS_FIELD(r, reverseSpeedKmh);
    // From here to rollInfluence the values go into the Bullet wheels when Drive builds them, so a
    // change reaches a vehicle in use only after RebuildWheels or a new physics body. wheelRadius
    // is also read each step to turn torque into force.
    BUS_FIELD(r, wheelRadius);
    BUS_FIELD(r, frontAxle);
    BUS_FIELD(r, rearAxle);
    BUS_FIELD(r, rearAxles);
    BUS_FIELD(r, rearAxleSpacing);
    BUS_FIELD(r, trackWidth);
    BUS_FIELD(r, wheelHeight);
    BUS_FIELD(r, suspensionRestLength);
    BUS_FIELD(r, suspensionStiffness);
    BUS_FIELD(r, suspensionDamping);
    BUS_FIELD(r, suspensionCompression);
    BUS_FIELD(r, wheelFriction);
    BUS_FIELD(r, rollInfluence);
    BUS_FIELD(r, engineRunning);
    BUS_FIELD(r, indicatorState);
    BUS_FIELD(r, canControl);
    BUS_FIELD(r, isPlayer);
    // Read from the Rigidbody's velocity on each access; 0 when the object has none.
    r.Property("speedKmh", FieldKind::Float,
               [](const VehicleController& v) { return v.SpeedKmh(); });
    BUS_METHOD(r, StartEngine);
    BUS_METHOD(r, KillEngine);
    BUS_METHOD(r, SetIndicator);
    // SetInput shuts out the player's controls until ClearInput is called, so bindings are given
    // both.
    BUS_METHOD(r, SetInput);
    BUS_METHOD(r, ClearInput);
}

void Describe([[maybe_unused]] TypeBuilder<FollowCamera>& r) {
    BUS_FIELD(r, target);
    BUS_FIELD(r, distance);
    BUS_FIELD(r, height);
    BUS_FIELD(r, lookHeight);
    BUS_FIELD(r, followRate);
}

void Describe([[maybe_unused]] TypeBuilder<Autopilot>& r) {
    BUS_FIELD(r, route);
    BUS_FIELD(r, cruiseKmh);
    BUS_FIELD(r, arriveRadius);
    BUS_FIELD(r, cornerKmh);
    // Progress is offered through getters alone, as the autopilot advances it itself. An empty
    // route reads as finished, since index 0 is not below size 0.
    r.Property("nextIndex", FieldKind::Int, [](const Autopilot& a) { return a.NextIndex(); });
    r.Property("finished", FieldKind::Bool, [](const Autopilot& a) { return a.Finished(); });
}

}  // namespace

void RegisterVehicleTypes(Registry& registry) {
    BUS_TYPE(registry, VehicleController);
    BUS_TYPE(registry, FollowCamera);
    BUS_TYPE(registry, Autopilot);
}

}  // namespace eng
