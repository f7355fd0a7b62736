#pragma once
// VehicleSettings: what all vehicles of an engine share (engine.Get<VehicleSettings>()): the
// input type, the on-screen steering scheme, the player's controls as the platform layer reads
// them, and the explicitly chosen player vehicle.
#include "engine/core/objects/ref.h"

namespace eng {

class VehicleController;

// The player's controls this frame, written by the platform layer (keyboard, touch, sensors).
struct DriverInput {
    // Keyboard: arrows / WASD and the brake key.
    float keyboardThrottle = 0;  // -1 back .. 1 forward
    float keyboardSteer = 0;     // -1 left .. 1 right
    float keyboardBrake = 0;     // 0 .. 1
    // Mobile: pedals and, by steering scheme, buttons, tilt or the on-screen wheel.
    bool gasPressed = false, brakePressed = false;
    bool leftPressed = false, rightPressed = false;  // scheme 0, touch buttons
    float tilt = 0;                                  // scheme 1, -1 left .. 1 right
    float wheel = 0;                                 // scheme 2, -1 left .. 1 right
};

class VehicleSettings {
  public:
    int inputType = 0;       // 0 keyboard, 1 mobile
    int steeringScheme = 0;  // 0 touch buttons, 1 tilt, 2 on-screen wheel
    DriverInput input;
    Ref<VehicleController> activePlayer;  // set by VehicleController::SetActivePlayer

  private:
    friend class VehicleController;
    // Without a set player the answer comes from a search of every component; every lamp,
    // camera and HUD asks each frame, so the answer is kept until a vehicle starts or stops
    // running (`isPlayer` is a scene field, read as a vehicle starts).
    Ref<VehicleController> foundPlayer_;
    bool searched_ = false;
};

}  // namespace eng
