#pragma once
// The vehicle module: buses on Bullet's raycast vehicle.
//   VehicleSettings    shared input type, steering scheme, player controls  (vehicle_settings.h)
//   VehicleController  drive, engine, indicators, the active player vehicle (vehicle_controller.h)
//   FollowCamera       a chase camera behind a vehicle                      (follow_camera.h)
//   Autopilot          drives a vehicle along a route of points             (autopilot.h)
// A vehicle needs a Rigidbody and a collider for its body on the same object (physics.h).
#include "engine/vehicle/autopilot.h"
#include "engine/vehicle/follow_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
