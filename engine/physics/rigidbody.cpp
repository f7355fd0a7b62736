/*
 * Routes motion calls either to a Bullet body or to plain fields in the shared RigidbodyState,
 * depending on its inWorld flag. While the flag is set, velocities and forces go straight to
 * Bullet; while it is clear, velocities are stored and forces are summed into the pending fields.
 * Joining and leaving the world go through Physics, and physics_ tells the destructor whether the
 * component is still registered.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/objects/scene_object.h"
#include "engine/physics/body_state.h"

namespace eng {

namespace detail {

RigidbodyState::RigidbodyState() {
    // Bullet keeps the raw addresses of the shape and of the user pointer's target, so both must
    // outlive the body and stay in place. The null motion state means that poses are exchanged
    // through the body's world transform.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &placeholder,
                                                  btVector3(0.1f, 0.1f, 0.1f));
    // Drag is ours (1 / (1 + drag * dt)); Bullet's own damping stays off.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&endpoint);
}

RigidbodyState& StateOf(Rigidbody& rb) {
    return *rb.state_;
}

}  // namespace detail

namespace {
// `mass` is a public field and may hold zero or less; 1 then takes its place, which also keeps the
// divisions by mass below finite.
float EffectiveMass(const Rigidbody& rb) {
    return rb.mass > 0 ? rb.mass : 1.f;
}
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<detail::RigidbodyState>()) {}

// Covers a component destroyed while still registered. state_ is still alive here, because members
// are destroyed after this body has run.
Rigidbody::~Rigidbody() {
    if (physics_) physics_->Unregister(*this);
}

void Rigidbody::JoinSystems() {
    Physics& p = GetEngine().Get<Physics>();
    p.Register(*this);
}

void Rigidbody::LeaveSystems() {
    if (physics_) physics_->Unregister(*this);
}

bool Rigidbody::InWorld() const {
    return state_->inWorld;
}

Vec3 Rigidbody::Velocity() const {
    return state_->inWorld ? bt::FromBt(state_->body->getLinearVelocity()) : state_->velocity;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (state_->inWorld) {
        state_->body->setLinearVelocity(bt::ToBt(v));
        // A zero velocity does not wake the body, so stopping one that already sleeps leaves it
        // asleep.
        if (v.SqrLength() > 0) state_->body->activate(true);
    } else {
        state_->velocity = v;
        // Setting a velocity overrides the changes summed so far: VelocityChange 3 followed by
        // SetVelocity(5) leaves 5, not 8. pendingForce is kept.
        state_->pendingVelocityChange = {};
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    return state_->inWorld ? bt::FromBt(state_->body->getAngularVelocity())
                           : state_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (state_->inWorld) {
        state_->body->setAngularVelocity(bt::ToBt(w));
        if (w.SqrLength() > 0) state_->body->activate(true);
    } else {
        state_->angularVelocity = w;
        state_->pendingAngularChange = {};
    }
}

// Outside the world the four modes reduce to two sums, a force and a velocity change, using the
// mass at the time of the call. With mass 2 and an argument of 10, Force adds 10 and Acceleration
// 20 to the force; Impulse adds 5 and VelocityChange 10 to the velocity.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    auto& s = *state_;
    const float m = EffectiveMass(*this);
    if (!s.inWorld) {
        switch (mode) {
            case ForceMode::Force:
                s.pendingForce += force;
                break;
            case ForceMode::Acceleration:
                s.pendingForce += force * m;
                break;
            case ForceMode::Impulse:
                s.pendingVelocityChange += force / m;
                break;
            case ForceMode::VelocityChange:
                s.pendingVelocityChange += force;
                break;
        }
        return;
    }
    btRigidBody& b = *s.body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(bt::ToBt(force));
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(bt::ToBt(force * m));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(bt::ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // Bullet multiplies an impulse by the body's inverse mass, so the factor cancels when
            // both masses agree: 3 m/s at mass 4 is an impulse of 12, and 12 / 4 gives 3 again.
            b.applyCentralImpulse(bt::ToBt(force * m));
            break;
    }
    // Bullet does not integrate a sleeping body, so a force on one would have no effect without
    // this.
    b.activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    auto& s = *state_;
    const float m = EffectiveMass(*this);
    if (!s.inWorld) {
        // Before the body has a shape its inertia is unknown; the mass stands in for it.
        switch (mode) {
            case ForceMode::Force:
                s.pendingTorque += torque;
                break;
            case ForceMode::Acceleration:
                s.pendingTorque += torque * m;
                break;
            case ForceMode::Impulse:
                s.pendingAngularChange += torque / m;
                break;
            case ForceMode::VelocityChange:
                s.pendingAngularChange += torque;
                break;
        }
        return;
    }
    btRigidBody& b = *s.body;
    const btVector3 t = bt::ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& inv = b.getInvInertiaTensorWorld();
            // Torque is inertia times angular acceleration, and Bullet stores only the inverse
            // inertia. With 2 on its diagonal, an acceleration of 4 needs a torque of 2. A zero
            // determinant, as when an axis cannot turn, has no inverse, so no torque is applied.
            if (inv.determinant() != 0) b.applyTorque(inv.inverse() * t);
            break;
        }
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Adds to the velocity directly, so inertia plays no part. The angular factor is
            // applied per axis by hand, because setAngularVelocity does not apply it and a locked
            // axis would start to turn.
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::MovePosition(Vec3 world) {
    GetTransform().SetPosition(world);
    if (!state_->inWorld) return;
    btTransform t = state_->body->getWorldTransform();
    t.setOrigin(bt::ToBt(world));
    state_->body->setWorldTransform(t);
    // Bullet interpolates from this second transform, so it must jump along with the first.
    state_->body->setInterpolationWorldTransform(t);
    state_->body->activate(true);
    // Read back from the transform rather than copied from `world`, so it matches what the
    // transform itself reports.
    state_->lastPosition = GetTransform().Position();
}

void Rigidbody::MoveRotation(Quat world) {
    GetTransform().SetRotation(world);
    if (!state_->inWorld) return;
    btTransform t = state_->body->getWorldTransform();
    t.setRotation(bt::ToBt(world.Normalized()));
    state_->body->setWorldTransform(t);
    state_->body->setInterpolationWorldTransform(t);
    state_->body->activate(true);
    state_->lastRotation = GetTransform().Rotation();
}

void Rigidbody::WakeUp() {
    if (state_->inWorld) state_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!state_->inWorld) return;
    // Velocities are cleared first, or the body would resume its old motion when woken.
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    // Only a body fully asleep counts; one that Bullet merely marks as wanting deactivation is
    // still awake.
    return state_->inWorld && state_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace eng
