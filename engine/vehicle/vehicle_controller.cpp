/*
 * Turns scripted or player input into wheel forces on a Bullet raycast vehicle. Each fixed step,
 * OnFixedStep has the physics module prepare the body; Drive then builds the wheels if needed,
 * reads the input, settles on drive, brake or rolling resistance, and updates the Bullet vehicle.
 * Values from SetInput win over the player's, which ReadInput takes from VehicleSettings for the
 * vehicle that ActivePlayer returns. The result of that search is kept in VehicleSettings and
 * dropped when a vehicle is enabled or disabled.
 */
#include "engine/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/body_state.h"
#include "engine/vehicle/vehicle_settings.h"

namespace eng {

namespace detail {

// Wheel rays hit solid things other than the vehicle's own body.
class WheelRaycaster : public btVehicleRaycaster {
  public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& self)
        : world_(world), self_(self) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject* s)
                : ClosestRayResultCallback(a, b), self(s) {}
            // Leaves out the chassis, or a wheel could find its own body as ground, and objects
            // without contact response, which cannot carry a wheel.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == self || (o && !o->hasContactResponse())) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
        } cb(from, to, &self_);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

  private:
    btCollisionWorld& world_;
    const btCollisionObject& self_;
};

// Member order matters: members are destroyed in reverse, so the Bullet vehicle goes before the
// raycaster it points to.
struct VehicleState {
    btRigidBody* chassis = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

}  // namespace detail

namespace {
constexpr float kGravity = 9.81f;
constexpr float kRollingResistance = 0.015f;  // of the weight, when coasting
constexpr float kBrakeBeforeReverse = 0.5f;   // m/s: a pedal against the motion brakes first

// NaN and infinity become 0 before the clamp, because NaN fails ordered comparisons and could slip
// through it into the physics.
float Sanitize(float v, float lo, float hi) {
    return std::isfinite(v) ? Clamp(v, lo, hi) : 0.f;
}
}  // namespace

VehicleController::VehicleController() : state_(std::make_unique<detail::VehicleState>()) {}
VehicleController::~VehicleController() = default;

void VehicleController::SetIndicator(int state) {
    if (state < 0 || state > 3) {
        Log::Warning("VehicleController: indicator state " + std::to_string(state) +
                     " is not 0-3; switched off");
        state = 0;
    }
    indicatorState = state;
}

// Takes the vehicle over until ClearInput: ReadInput then returns these values without checking
// canControl or the active player.
void VehicleController::SetInput(float throttle, float steer, float brake) {
    throttle_ = Sanitize(throttle, -1, 1);
    steer_ = Sanitize(steer, -1, 1);
    brake_ = Sanitize(brake, 0, 1);
    scripted_ = true;
}

void VehicleController::ClearInput() {
    scripted_ = false;
    throttle_ = steer_ = brake_ = 0;
}

float VehicleController::SpeedKmh() const {
    auto* rb = Get<Rigidbody>();
    return rb ? rb->Velocity().Length() * 3.6f : 0.f;
}

float VehicleController::ForwardSpeed() const {
    auto* rb = Get<Rigidbody>();
    return rb ? Dot(rb->Velocity(), GetTransform().Forward()) : 0.f;
}

// With two or more rear axles the rear point lies midway between the two that Drive builds: front
// 3, rear -3 and spacing 1.4 give |3 - (-3.7)| = 6.7 m. The floor of 0.5 keeps the result above
// zero.
float VehicleController::WheelBase() const {
    const float rear = rearAxles >= 2 ? rearAxle - rearAxleSpacing / 2 : rearAxle;
    return std::max(std::fabs(frontAxle - rear), 0.5f);
}

int VehicleController::WheelsOnGround() const {
    if (!state_->vehicle) return 0;
    int n = 0;
    for (int i = 0; i < state_->vehicle->getNumWheels(); ++i) {
        if (state_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    }
    return n;
}

// Dropping the Bullet vehicle is enough: the next Drive finds none and builds it from the current
// field values.
void VehicleController::RebuildWheels() {
    state_->vehicle.reset();
}

VehicleController* VehicleController::ActivePlayer(Engine& engine) {
    auto& settings = engine.Get<VehicleSettings>();
    if (VehicleController* v = settings.activePlayer.Get(); v && v->IsRunning()) return v;
    // The search's answer holds until a vehicle starts or stops running.
    if (settings.searched_) {
        VehicleController* v = settings.foundPlayer_.Get();
        // A cached null counts as an answer too, which spares a scan of all components on each
        // call when no player vehicle was found.
        if (!v || (v->isPlayer && v->IsRunning())) return v;
    }
    settings.searched_ = true;
    settings.foundPlayer_ = nullptr;
    for (Component* c : engine.AllComponents()) {
        auto* v = dynamic_cast<VehicleController*>(c);
        if (v && v->isPlayer && v->IsRunning()) {
            settings.foundPlayer_ = v;
            return v;
        }
    }
    return nullptr;
}

void VehicleController::SetActivePlayer(Engine& engine, VehicleController* vehicle) {
    engine.Get<VehicleSettings>().activePlayer = vehicle;
}

// Clearing the flag is enough, as foundPlayer_ is read only while searched_ is set. Without a
// VehicleSettings there is no cached answer to drop.
void VehicleController::ForgetFoundPlayer() {
    if (auto* settings = GetEngine().Find<VehicleSettings>()) settings->searched_ = false;
}

void VehicleController::OnDisabled() {
    ForgetFoundPlayer();
}

void VehicleController::OnEnabled() {
    ForgetFoundPlayer();
    if (!Get<Rigidbody>() && !warnedNoBody_) {
        Log::Error("VehicleController on " + GetObject().Path() +
                   " needs a Rigidbody on the same object");
        warnedNoBody_ = true;
    }
}

void VehicleController::ReadInput(float& throttle, float& steer, float& brake) const {
    throttle = steer = brake = 0;
    if (scripted_) {
        throttle = throttle_, steer = steer_, brake = brake_;
        return;
    }
    if (!canControl || ActivePlayer(GetEngine()) != this) return;
    const VehicleSettings& s = GetEngine().Get<VehicleSettings>();
    const DriverInput& in = s.input;
    if (s.inputType == 1) {
        // Brake stays 0 with this input type: the brake button gives throttle -1, which Drive
        // turns into braking while the vehicle rolls forward and into reverse drive once it is
        // down to 0.5 m/s. Both buttons together cancel out.
        throttle = (in.gasPressed ? 1.f : 0.f) - (in.brakePressed ? 1.f : 0.f);
        switch (s.steeringScheme) {
            case 1:
                steer = in.tilt;
                break;
            case 2:
                steer = in.wheel;
                break;
            default:
                steer = (in.rightPressed ? 1.f : 0.f) - (in.leftPressed ? 1.f : 0.f);
                break;
        }
    } else {
        throttle = in.keyboardThrottle;
        steer = in.keyboardSteer;
        brake = in.keyboardBrake;
    }
    throttle = Sanitize(throttle, -1, 1);
    steer = Sanitize(steer, -1, 1);
    brake = Sanitize(brake, 0, 1);
}

float VehicleController::ThrottleInput() const {
    float throttle, steer, brake;
    ReadInput(throttle, steer, brake);
    return throttle;
}

float VehicleController::BrakeInput() const {
    float throttle, steer, brake;
    ReadInput(throttle, steer, brake);
    return brake;
}

void VehicleController::OnFixedStep() {
    auto* rb = Get<Rigidbody>();
    if (!rb || !rb->IsRunning()) return;
    // Drive dereferences the Bullet body, so the body is prepared first and the step is skipped if
    // it still is not in the world.
    GetEngine().Get<Physics>().PrepareBody(*rb);
    if (!rb->InWorld()) return;
    Drive(*rb, GetTime().fixedDeltaTime);
}

void VehicleController::Drive(Rigidbody& rb, float dt) {
    Physics& physics = GetEngine().Get<Physics>();
    btDiscreteDynamicsWorld& world = physics.Internals().world;
    auto& st = *state_;
    btRigidBody* chassis = detail::StateOf(rb).body.get();
    // The raycaster and the vehicle both refer to the chassis, so a replaced Bullet body forces a
    // rebuild. Tuning and wheel geometry are copied here, so later field changes need
    // RebuildWheels.
    if (!st.vehicle || st.chassis != chassis) {
        st.chassis = chassis;
        st.raycaster = std::make_unique<detail::WheelRaycaster>(world, *chassis);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = suspensionStiffness;
        tuning.m_suspensionDamping = suspensionDamping;
        tuning.m_suspensionCompression = suspensionCompression;
        tuning.m_frictionSlip = wheelFriction;
        tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100 * 1.5f;
        // Bullet's default cap (6 kN) cannot carry a bus.
        tuning.m_maxSuspensionForce = std::max(rb.mass, 1.f) * kGravity * 4;
        st.vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, st.raycaster.get());
        st.vehicle->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        const float halfTrack = trackWidth / 2;
        auto add = [&](float z, bool front) {
            for (float x : {-halfTrack, halfTrack}) {
                btWheelInfo& w =
                    st.vehicle->addWheel(btVector3(x, wheelHeight, z), down, axle,
                                         suspensionRestLength, wheelRadius, tuning, front);
                w.m_rollInfluence = rollInfluence;
            }
        };
        // The front pair must be added first: the code below steers wheels 0 and 1 and drives the
        // rest.
        add(frontAxle, true);
        add(rearAxle, false);
        if (rearAxles >= 2) add(rearAxle - rearAxleSpacing, false);
    }
    btRaycastVehicle& v = *st.vehicle;
    // Bullet does not move a sleeping body, so a vehicle left standing would otherwise stop
    // answering the throttle.
    chassis->forceActivationState(DISABLE_DEACTIVATION);

    float throttle, steer, brake;
    ReadInput(throttle, steer, brake);
    const float speed = ForwardSpeed();
    const float kmh = std::fabs(speed) * 3.6f;
    const bool held = rb.drag >= kHoldDrag;
    const float radius = std::max(wheelRadius, 0.05f);
    const float maxBrakeForce = std::max(brakeTorque, 0.f) / radius;

    float drive = 0, brakeForce = brake * maxBrakeForce;
    if (engineRunning && !held) {
        if (throttle > 0) {
            if (speed < -kBrakeBeforeReverse) {
                // At -2 m/s with throttle 0.5 this asks for half the full brake force; drive
                // starts only once the vehicle has slowed to 0.5 m/s.
                brakeForce = std::max(brakeForce, throttle * maxBrakeForce);
            } else if (kmh < maxSpeedKmh) {
                drive = throttle * engineTorque / radius;
            }
        } else if (throttle < 0) {
            if (speed > kBrakeBeforeReverse) {
                brakeForce = std::max(brakeForce, -throttle * maxBrakeForce);
            } else if (kmh < reverseSpeedKmh) {
                drive = throttle * engineTorque / radius;
            }
        }
    }
    if (held) brakeForce = maxBrakeForce;
    // Testing brake as well cuts the drive even when brakeTorque is 0 and the pedal yields no
    // force.
    if (brake > 0 || brakeForce > 0) drive = 0;
    const int wheels = v.getNumWheels();
    const float weight = std::max(rb.mass, 1.f) * kGravity;
    // Coasting: a 10,000 kg vehicle gets 0.015 × 98,100 = 1,471.5 N through the brakes, so it
    // slows down by itself.
    if (drive == 0 && brakeForce == 0) brakeForce = kRollingResistance * weight;

    const int driven = wheels - 2;
    for (int i = 0; i < wheels; ++i) {
        const bool front = i < 2;
        v.applyEngineForce(front ? 0.f : drive / static_cast<float>(driven), i);
        // Bullet takes the brake as an impulse per step.
        v.setBrake(brakeForce / static_cast<float>(wheels) * dt, i);
    }
    const float targetAngle = steer * maxSteerAngle;
    // The angle is in degrees and moves by at most steerSpeed per second: at 60 and a 0.02 s step,
    // 1.2 degrees per step.
    steerAngle_ = MoveTowardsF(steerAngle_, targetAngle, std::max(steerSpeed, 1.f) * dt);
    v.setSteeringValue(steerAngle_ * kDegToRad, 0);
    v.setSteeringValue(steerAngle_ * kDegToRad, 1);
    // Drive does not add the vehicle to the world as an action, so this call runs the wheel rays,
    // suspension and friction. It comes last to use the forces and steering just set.
    v.updateAction(&world, dt);
}

}  // namespace eng
