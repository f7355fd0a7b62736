/*
 * Keeps a Bullet world in step with the scene's Rigidbody and Collider components. Registering or
 * unregistering mostly edits lists and sets topologyDirty_; the next Prepare attaches each
 * collider to a body or gives it a Bullet object of its own, then copies moved transforms in.
 * FixedStep calls Prepare, damps velocities, steps Bullet, copies active bodies back out and
 * finally sends contact events. The last recorded pose in each state object tells a move made by
 * code from one made by the simulation, so whatever writes a pose must also record it.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/objects/scene_object.h"
#include "engine/physics/body_state.h"

namespace eng {

namespace {

// Shared by Configure and ApplySettings so both compare the same number: a mass of -5 is applied
// and remembered as 1, and the body is not reconfigured on every step.
float EffectiveMass(const Rigidbody& rb) {
    return rb.mass > 0 ? rb.mass : 1.f;
}

// Carries no scale: scale goes into the shapes through LossyScale, since Bullet transforms hold
// only rotation and translation.
btTransform PoseOf(const Transform& t) {
    return btTransform(bt::ToBt(t.Rotation().Normalized()), bt::ToBt(t.Position()));
}

// What the transform will read back after we write a pose (exact for roots).
void RecordPose(const Transform& t, Vec3& position, Quat& rotation) {
    // Under a parent, the world pose read back can differ from the one written by rounding.
    // Recording the read value keeps the exact comparisons in SyncBodyFromTransform and DrawPose
    // from taking that difference for a teleport.
    position = t.Position();
    rotation = t.Rotation();
}

}  // namespace

// Null between Register and the first Prepare or PrepareBody, because a body joins the world only
// when its shape is built.
btRigidBody* BulletBody(Rigidbody& rb) {
    auto& s = detail::StateOf(rb);
    return s.inWorld ? s.body.get() : nullptr;
}

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<World>()) {
    world_->world.setGravity(bt::ToBt(gravity));
    appliedGravity_ = gravity;
    // Statics are never moved by the solver; we refresh their bounds when code moves them.
    world_->world.setForceUpdateAllAabbs(false);
    // These lists are cleared or swapped rather than recreated, so their capacity carries over
    // from step to step and small scenes need no further allocation here.
    bodies_.reserve(64);
    colliders_.reserve(1024);
    previous_.reserve(256);
    current_.reserve(256);
    events_.reserve(256);
    injected_.reserve(8);
    injectedPass_.reserve(8);
    descScratch_.reserve(64);
}

// Components can outlive the world, so each is detached and its back pointer cleared. Bullet
// objects must leave while world_ still exists, since the world holds raw pointers to them.
Physics::~Physics() {
    for (Collider* c : colliders_) {
        auto& s = detail::StateOf(*c);
        if (s.object) world_->world.removeCollisionObject(s.object.get());
        s.object.reset();
        s.owner = nullptr;
        s.built = false;
        c->physics_ = nullptr;
    }
    for (Rigidbody* rb : bodies_) {
        auto& s = detail::StateOf(*rb);
        if (s.inWorld) world_->world.removeRigidBody(s.body.get());
        s.inWorld = false;
        s.colliders.clear();
        rb->physics_ = nullptr;
    }
}

// ---- Registration ----------------------------------------------------------------------

void Physics::Register(Rigidbody& rb) {
    // Only queues the body; RebuildTopology creates its shape and adds it. A second call is a
    // no-op, and the fresh endpoint id makes contacts after switching back on count as new ones.
    if (rb.physics_) return;
    rb.physics_ = this;
    auto& s = detail::StateOf(rb);
    s.endpoint = {&rb.GetObject(), NextEndpointId(), false};
    s.shapeDirty = true;
    s.appliedMass = -1;  // configure afresh when it joins
    bodies_.push_back(&rb);
    topologyDirty_ = true;
}

void Physics::Unregister(Rigidbody& rb) {
    if (rb.physics_ != this) return;
    auto& s = detail::StateOf(rb);
    if (s.inWorld) world_->world.removeRigidBody(s.body.get());
    s.inWorld = false;
    // A body switched off comes back at rest, as a new one would.
    s.velocity = s.angularVelocity = {};
    s.pendingForce = s.pendingTorque = s.pendingVelocityChange = s.pendingAngularChange = {};
    // Released colliders are marked unbuilt so the next RebuildTopology places them again, under a
    // Rigidbody further up or as statics.
    for (Collider* c : s.colliders) {
        auto& cs = detail::StateOf(*c);
        cs.owner = nullptr;
        cs.built = false;
    }
    s.colliders.clear();
    ForgetEndpoint(s.endpoint.id);
    std::erase(bodies_, &rb);
    rb.physics_ = nullptr;
    topologyDirty_ = true;
}

void Physics::Register(Collider& c) {
    if (c.physics_) return;
    c.physics_ = this;
    auto& s = detail::StateOf(c);
    s.owner = nullptr;
    s.built = false;
    colliders_.push_back(&c);
    topologyDirty_ = true;
}

void Physics::Unregister(Collider& c) {
    if (c.physics_ != this) return;
    auto& s = detail::StateOf(c);
    RemoveStandalone(c);
    // The owner's compound still contains this collider's shapes, so the owner has to be rebuilt
    // without them.
    if (s.owner) {
        auto& os = detail::StateOf(*s.owner);
        std::erase(os.colliders, &c);
        os.shapeDirty = true;
        s.owner = nullptr;
    }
    s.built = false;
    std::erase(colliders_, &c);
    c.physics_ = nullptr;
    topologyDirty_ = true;
}

// Drops remembered pairs that name a departing endpoint, so no exit event is raised for it later
// and its raw object pointers are not used again. Erasing keeps previous_ sorted, which
// CollectContacts relies on for its binary search.
void Physics::ForgetEndpoint(std::uint64_t id) {
    std::erase_if(previous_, [id](const Pair& p) { return p.a == id || p.b == id; });
}

// ---- Building bodies -------------------------------------------------------------------

void Physics::RebuildTopology() {
    if (!topologyDirty_) return;
    topologyDirty_ = false;
    // First settles which body owns each collider, marking the bodies that gain or lose one, and
    // only then rebuilds them. A body that gains five colliders is therefore rebuilt once, not
    // five times.
    for (Collider* c : colliders_) {
        Rigidbody* want = nullptr;
        if (!c->IsTrigger() && !c->AlwaysStatic()) {
            // The walk starts at the collider's own object and stops at the first match, so the
            // nearest Rigidbody wins. One that is not registered here is passed over, and the
            // search goes on upwards.
            for (SceneObject* o = &c->GetObject(); o && !want; o = o->Parent()) {
                Rigidbody* rb = o->Get<Rigidbody>();
                if (rb && rb->physics_ == this) want = rb;
            }
        }
        auto& s = detail::StateOf(*c);
        // The built flag is needed because a null owner has two meanings: a finished static or
        // trigger, and a collider not placed yet.
        if (s.built && s.owner == want) continue;
        if (s.owner) {
            auto& os = detail::StateOf(*s.owner);
            std::erase(os.colliders, c);
            os.shapeDirty = true;
            s.owner = nullptr;
        }
        RemoveStandalone(*c);
        if (want) {
            auto& ws = detail::StateOf(*want);
            ws.colliders.push_back(c);
            ws.shapeDirty = true;
            s.owner = want;
            s.built = true;
        } else {
            BuildStandalone(*c);
        }
    }
    for (Rigidbody* rb : bodies_) {
        if (detail::StateOf(*rb).shapeDirty) RebuildBody(*rb);
    }
}

void Physics::BuildStandalone(Collider& c) {
    auto& s = detail::StateOf(c);
    // Set before the empty check below, so a collider that describes no shapes counts as done and
    // is not asked again on each topology change.
    s.built = true;
    s.shapes.Clear();
    descScratch_.clear();
    c.DescribeShapes(descScratch_);
    if (descScratch_.empty()) return;  // nothing to collide with
    const Transform& t = c.GetTransform();
    btTransform identity;
    identity.setIdentity();
    detail::AddShapes(s.shapes, descScratch_, identity, t.LossyScale());
    const bool trigger = c.IsTrigger();
    // A trigger is a plain collision object without contact response, while a solid static is a
    // rigid body of mass 0. RemoveStandalone later tells them apart with upcast.
    if (trigger) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shapes.root);
        s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shapes.root);
        s.object = std::make_unique<btRigidBody>(info);
    }
    s.endpoint = {&c.GetObject(), NextEndpointId(), trigger};
    // Bullet keeps this raw pointer, and contacts and raycasts read it back to find the scene
    // object, so the endpoint must live as long as the Bullet object.
    s.object->setUserPointer(&s.endpoint);
    s.object->setWorldTransform(PoseOf(t));
    RecordPose(t, s.lastPosition, s.lastRotation);
    if (trigger) {
        world_->world.addCollisionObject(s.object.get(), bt::kGroupTrigger, bt::kMaskTrigger);
    } else {
        world_->world.addRigidBody(static_cast<btRigidBody*>(s.object.get()), bt::kGroupStatic,
                                   bt::kMaskStatic);
    }
}

void Physics::RemoveStandalone(Collider& c) {
    auto& s = detail::StateOf(c);
    if (!s.object) return;
    if (auto* rb = btRigidBody::upcast(s.object.get())) {
        world_->world.removeRigidBody(rb);
    } else {
        world_->world.removeCollisionObject(s.object.get());
    }
    // The object goes before the shapes because it points at their root.
    ForgetEndpoint(s.endpoint.id);
    s.object.reset();
    s.shapes.Clear();
}

// Gathers the shapes of all owned colliders into one compound. The body leaves the world first,
// because its old shape is destroyed before the new one is set.
void Physics::RebuildBody(Rigidbody& rb) {
    auto& s = detail::StateOf(rb);
    btRigidBody& body = *s.body;
    const bool wasInWorld = s.inWorld;
    if (wasInWorld) world_->world.removeRigidBody(&body);
    s.inWorld = false;
    s.shapes.Clear();
    const Transform& t = rb.GetTransform();
    const btTransform pose = PoseOf(t);
    const btTransform inverse = pose.inverse();
    for (Collider* c : s.colliders) {
        descScratch_.clear();
        c->DescribeShapes(descScratch_);
        if (descScratch_.empty()) continue;
        const Transform& ct = c->GetTransform();
        // Expresses the collider's pose in the body's frame: with no rotation, a body at (10, 0,
        // 0) and a collider at (10, 2, 0) give an offset of (0, 2, 0).
        detail::AddShapes(s.shapes, descScratch_, inverse * PoseOf(ct), ct.LossyScale());
    }
    s.hasShape = s.shapes.compound && s.shapes.compound->getNumChildShapes() > 0;
    body.setCollisionShape(s.hasShape ? s.shapes.root : &s.placeholder);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    RecordPose(t, s.lastPosition, s.lastRotation);
    s.stepStartPosition = s.lastPosition;
    s.stepStartRotation = s.lastRotation;
    s.shapeDirty = false;
    Configure(rb);
    // A body that was already in the world keeps its Bullet velocity. One that is joining takes
    // the velocity and pending changes stored in its state, which are then zeroed so they act only
    // once.
    if (!wasInWorld) {
        body.setLinearVelocity(bt::ToBt(s.velocity + s.pendingVelocityChange));
        body.setAngularVelocity(bt::ToBt(s.angularVelocity + s.pendingAngularChange));
        body.clearForces();
        body.applyCentralForce(bt::ToBt(s.pendingForce));
        body.applyTorque(bt::ToBt(s.pendingTorque));
        s.pendingForce = s.pendingTorque = s.pendingVelocityChange = s.pendingAngularChange = {};
    }
    s.endpoint.object = &rb.GetObject();
}

// Mass, kinematic flag, gravity and rotation freeze onto the Bullet body, then (re)joins.
void Physics::Configure(Rigidbody& rb) {
    auto& s = detail::StateOf(rb);
    btRigidBody& body = *s.body;
    // Bullet takes the filter group and mask when a body is added, so changing them means removing
    // and adding it again.
    if (s.inWorld) world_->world.removeRigidBody(&body);
    if (rb.mass <= 0 && !s.warnedMass) {
        Log::Warning("Rigidbody on " + rb.GetObject().Path() + ": mass must be above 0, using 1");
        s.warnedMass = true;
    }
    const float m = EffectiveMass(rb);
    const bool kinematic = rb.isKinematic;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        if (s.hasShape) {
            s.shapes.root->calculateLocalInertia(m, inertia);
        } else {
            // Solid sphere inertia, 2/5 * m * r * r: a mass of 10 gives 0.4 * 10 * 0.25 = 1 about
            // each axis. A shapeless body needs some inertia to respond to torque.
            inertia = btVector3(1, 1, 1) * (0.4f * m * 0.25f);  // a ball of radius 0.5
        }
        body.setMassProps(m, inertia);
    }
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    // With this flag, addRigidBody below does not overwrite the body's own gravity with the
    // world's, which would undo useGravity = false. setGravity follows setMassProps because it
    // turns the acceleration into a force using the current mass.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity && !kinematic ? bt::ToBt(gravity) : btVector3(0, 0, 0));
    body.setAngularFactor(rb.freezeRotation ? 0.f : 1.f);
    body.setDamping(0, 0);
    s.appliedMass = m;
    s.appliedKinematic = kinematic;
    s.appliedGravity = rb.useGravity;
    s.appliedFreeze = rb.freezeRotation;
    const int group = kinematic ? bt::kGroupKinematic : bt::kGroupDynamic;
    // A dynamic body without shapes gets mask 0: it moves and falls but pairs with nothing through
    // its placeholder shape.
    const int mask = kinematic ? bt::kMaskKinematic : (s.hasShape ? bt::kMaskDynamic : 0);
    world_->world.addRigidBody(&body, group, mask);
    s.inWorld = true;
    if (kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
}

void Physics::ApplySettings(Rigidbody& rb) {
    auto& s = detail::StateOf(rb);
    // The settings are plain public fields with no change notice, so they are compared with the
    // values last applied. Configure takes the body out of the world and back, hence only on a
    // difference.
    if (s.appliedMass != EffectiveMass(rb) || s.appliedKinematic != rb.isKinematic ||
        s.appliedGravity != rb.useGravity || s.appliedFreeze != rb.freezeRotation) {
        Configure(rb);
    }
}

// ---- Poses -----------------------------------------------------------------------------

void Physics::SyncBodyFromTransform(Rigidbody& rb) {
    auto& s = detail::StateOf(rb);
    if (!s.inWorld) return;
    ApplySettings(rb);
    const Transform& t = rb.GetTransform();
    const Vec3 p = t.Position();
    const Quat q = t.Rotation();
    if (p == s.lastPosition && q == s.lastRotation) return;
    const btTransform pose(bt::ToBt(q.Normalized()), bt::ToBt(p));
    s.body->setWorldTransform(pose);
    s.body->setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise hang where it was put, even with nothing under it.
    if (!rb.isKinematic) s.body->activate(true);
    s.lastPosition = p;
    s.lastRotation = q;
    // Moving the start of the step too keeps DrawPose from sliding the body across the gap between
    // its old and new place.
    s.stepStartPosition = p;
    s.stepStartRotation = q;
}

void Physics::SyncFromTransforms() {
    for (Rigidbody* rb : bodies_) SyncBodyFromTransform(*rb);
    // Static colliders and triggers are many and rarely move: only those whose transforms
    // moved since the last look get their world pose read.
    const std::uint64_t since = poseMark_;
    poseMark_ = engine_.TakeTransformMark();
    for (Collider* c : colliders_) {
        const Transform& t = c->GetTransform();
        if (!t.MovedSince(since)) continue;
        auto& s = detail::StateOf(*c);
        // Colliders merged into a body have no object of their own, nor do those without shapes.
        if (!s.object) continue;
        const Vec3 p = t.Position();
        const Quat q = t.Rotation();
        if (p == s.lastPosition && q == s.lastRotation) continue;
        s.object->setWorldTransform(btTransform(bt::ToBt(q.Normalized()), bt::ToBt(p)));
        world_->world.updateSingleAabb(s.object.get());
        s.lastPosition = p;
        s.lastRotation = q;
    }
}

void Physics::SyncToTransforms() {
    for (Rigidbody* rb : bodies_) {
        auto& s = detail::StateOf(*rb);
        // Sleeping bodies have not moved, so their transforms are left untouched.
        if (!s.inWorld || rb->isKinematic || !s.body->isActive()) continue;
        const btTransform& pose = s.body->getWorldTransform();
        Transform& t = rb->GetTransform();
        t.SetPosition(bt::FromBt(pose.getOrigin()));
        t.SetRotation(bt::FromBt(pose.getRotation()));
        RecordPose(t, s.lastPosition, s.lastRotation);
    }
}

void Physics::Prepare() {
    RebuildTopology();
    if (!(gravity == appliedGravity_)) {
        appliedGravity_ = gravity;
        world_->world.setGravity(bt::ToBt(gravity));
        // EffectiveMass is above 0, so -1 cannot match and ApplySettings reconfigures each body
        // during the sync below, which must therefore come after this.
        for (Rigidbody* rb : bodies_) detail::StateOf(*rb).appliedMass = -1;  // reconfigure
    }
    SyncFromTransforms();
}

// Leaves poseMark_ and the other bodies alone, so the next Prepare still notices whatever else has
// moved.
void Physics::PrepareBody(Rigidbody& rb) {
    RebuildTopology();
    SyncBodyFromTransform(rb);
}

// ---- Stepping --------------------------------------------------------------------------

void Physics::FixedStep(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    Prepare();
    for (Rigidbody* rb : bodies_) {
        auto& s = detail::StateOf(*rb);
        s.stepStartPosition = s.lastPosition;
        s.stepStartRotation = s.lastRotation;
        if (!s.inWorld || rb->isKinematic || !s.body->isActive()) continue;
        // Implicit damping stays between 0 and 1 however large drag * dt grows, so it cannot
        // reverse the motion. With drag 2 and dt 0.02 the factor is 1 / 1.04, and a speed of 10
        // becomes about 9.62.
        const float lin = 1.f / (1.f + std::max(rb->drag, 0.f) * dt);
        const float ang = 1.f / (1.f + std::max(rb->angularDrag, 0.f) * dt);
        s.body->setLinearVelocity(s.body->getLinearVelocity() * lin);
        s.body->setAngularVelocity(s.body->getAngularVelocity() * ang);
    }
    // Zero substeps makes Bullet advance by exactly dt in a single step, with no time accumulator
    // of its own.
    world_->world.stepSimulation(dt, 0, dt);
    SyncToTransforms();
    // Events go out last, so hooks see the transforms as this step left them.
    CollectContacts();
    DispatchEvents();
}

bool Physics::DrawPose(Rigidbody& rb, float fraction, Vec3& position, Quat& rotation) {
    auto& s = detail::StateOf(rb);
    const Transform& t = rb.GetTransform();
    position = t.Position();
    rotation = t.Rotation();
    // Kinematic bodies follow their transforms every frame; a body that code has just put
    // somewhere (a teleport) is drawn where it was put.
    if (!s.inWorld || rb.isKinematic || !(position == s.lastPosition) ||
        !(rotation == s.lastRotation))
        return false;
    const float f = std::clamp(fraction, 0.f, 1.f);
    // A body that went from x = 4 to x = 6 during the step is drawn at 4.5 for a fraction of 0.25.
    position = Lerp(s.stepStartPosition, s.lastPosition, f);
    rotation = Slerp(s.stepStartRotation, s.lastRotation, f);
    return true;
}

// ---- Queries ---------------------------------------------------------------------------

namespace {
// Skips objects without contact response, which is how triggers are flagged, so a ray passes
// through them to the solid behind.
struct SolidRayCallback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o && !o->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
};
}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 dir, float maxDist, RaycastHit* hit) {
    if (!(maxDist > 0) || dir.SqrLength() < 1e-12f) return false;
    // Lets a ray see components added and transforms moved since the last step.
    Prepare();
    const Vec3 d = dir.Normalized();
    const btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + d * maxDist);
    SolidRayCallback cb(from, to);
    world_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        hit->point = bt::FromBt(cb.m_hitPointWorld);
        hit->normal = bt::FromBt(cb.m_hitNormalWorld);
        // The fraction runs along a segment of length maxDist, because d has length 1: 0.2 of a 50
        // unit ray is a distance of 10.
        hit->distance = static_cast<float>(cb.m_closestHitFraction) * maxDist;
        const auto* e =
            static_cast<const detail::Endpoint*>(cb.m_collisionObject->getUserPointer());
        hit->object = e ? e->object : nullptr;
    }
    return true;
}

void Physics::InjectCollision(SceneObject& a, SceneObject& b) {
    // Held by Ref until DispatchEvents, which drops the pair if either object is gone by then. A
    // collision injected from inside a contact hook waits for the following step.
    injected_.emplace_back(&a, &b);
}

}  // namespace eng
