#pragma once
// Rigidbody: makes its object a moving body of the physics world. Colliders on the object and
// on its descendants (triggers excepted) form its shape; without any it still moves but
// touches nothing. Mass and the switches below may be changed at any time and take effect at
// the next fixed step. Forces added between steps act during the next step.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"

namespace eng {

enum class ForceMode {
    Force,          // newtons, acting for one fixed step
    Impulse,        // newton-seconds, at once
    Acceleration,   // m/s^2 for one fixed step, whatever the mass
    VelocityChange  // m/s, at once, whatever the mass
};

class Physics;
class Rigidbody;
namespace detail {
struct RigidbodyState;
RigidbodyState& StateOf(Rigidbody& rb);
}  // namespace detail

class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;  // each fixed step scales velocity by 1 / (1 + drag * dt)
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // follows its transform, pushes others, is not pushed
    bool freezeRotation = false;

    Vec3 Velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(Vec3 w);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Puts the body (and its object) at a pose at once, keeping its velocity.
    void MovePosition(Vec3 world);
    void MoveRotation(Quat world);
    void WakeUp();
    void Sleep();
    bool IsSleeping() const;
    // True while the body takes part in the world (enabled on an active object).
    bool InWorld() const;

  protected:
    void JoinSystems() override;
    void LeaveSystems() override;

  private:
    friend class Physics;
    friend detail::RigidbodyState& detail::StateOf(Rigidbody&);
    std::unique_ptr<detail::RigidbodyState> state_;
    Physics* physics_ = nullptr;  // set while registered
};

}  // namespace eng
