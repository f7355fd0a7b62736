#pragma once
// VehicleController: a wheeled vehicle on Bullet's raycast vehicle, driving the Rigidbody on
// its object (mass and drag live there). Wheels are laid out from the fields below in the
// object's frame (+z forward, +x right): one steered front axle and one or two driven rear
// axles. Input comes from SetInput (script, autopilot, runner) when given, otherwise from the
// player's controls in VehicleSettings when canControl and this is the active player vehicle.
//
// A drag of kHoldDrag or more on the Rigidbody is how gameplay parks the vehicle: the drive
// yields to it and the brakes hold, whatever the input.
#include <memory>

#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/physics/rigidbody.h"

namespace eng {

class Engine;
namespace detail {
struct VehicleState;
}

class VehicleController : public Component {
  public:
    static constexpr float kHoldDrag = 10;

    VehicleController();
    ~VehicleController() override;

    // Drive (totals over the driven / braked wheels).
    float engineTorque = 9000;  // N·m at full throttle
    float brakeTorque = 40000;  // N·m at full brake
    float maxSteerAngle = 35;   // degrees at full lock
    float steerSpeed = 90;      // degrees per second the wheels turn
    float maxSpeedKmh = 80;
    float reverseSpeedKmh = 15;
    // Wheel layout, in the object's frame.
    float wheelRadius = 0.55f;
    float frontAxle = 3.0f;        // z of the steered axle
    float rearAxle = -2.8f;        // z of the (first) driven axle
    int rearAxles = 1;             // 1: four wheels, 2: six
    float rearAxleSpacing = 1.4f;  // between the two rear axles
    float trackWidth = 2.1f;
    float wheelHeight = 0.8f;  // suspension mounts above the origin
    float suspensionRestLength = 0.35f;
    float suspensionStiffness = 30;  // per unit of mass
    float suspensionDamping = 4;     // relaxation
    float suspensionCompression = 3;
    float wheelFriction = 1.5f;
    float rollInfluence = 0.1f;

    bool engineRunning = true;  // no drive when off
    int indicatorState = 0;     // 0 off, 1 right, 2 left, 3 all
    bool canControl = true;     // player input accepted
    bool isPlayer = true;       // may be the scene's active player vehicle

    void StartEngine() { engineRunning = true; }
    void KillEngine() { engineRunning = false; }
    // Out-of-range states switch the indicators off.
    void SetIndicator(int state);
    // Script input, -1..1 each (brake 0..1); held until changed or cleared.
    void SetInput(float throttle, float steer, float brake);
    void ClearInput();  // back to the player's controls
    bool HasScriptInput() const { return scripted_; }

    float SpeedKmh() const;      // absolute
    float ForwardSpeed() const;  // m/s along the object's forward, negative backing up
    float WheelBase() const;
    float SteerAngle() const { return steerAngle_; }  // degrees, positive right
    // The input the next step drives with (script or player), as the lamps show it.
    float ThrottleInput() const;  // -1..1
    float BrakeInput() const;     // 0..1
    int WheelCount() const { return 2 + 2 * (rearAxles >= 2 ? 2 : 1); }
    int WheelsOnGround() const;
    // Builds the wheels afresh (after changing the layout fields while running).
    void RebuildWheels();

    static VehicleController* ActivePlayer(Engine& engine);
    static void SetActivePlayer(Engine& engine, VehicleController* vehicle);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFixedStep() override;

  private:
    void ForgetFoundPlayer();
    void ReadInput(float& throttle, float& steer, float& brake) const;
    void Drive(Rigidbody& rb, float dt);

    std::unique_ptr<detail::VehicleState> state_;
    float throttle_ = 0, steer_ = 0, brake_ = 0;
    bool scripted_ = false;
    float steerAngle_ = 0;
    bool warnedNoBody_ = false;
};

}  // namespace eng
