#pragma once
// Physics: the rigid-body world of an engine, on Bullet. engine.Get<Physics>() is the one
// world; components join it by themselves when switched on and leave it when switched off:
//
//   auto& rb = bus.Add<Rigidbody>();   rb.mass = 10000;     // rigidbody.h
//   bus.Add<BoxCollider>().size = {2.5f, 3, 11};            // colliders.h
//   rb.AddForce({0, 0, 500});                                        // acts in the next step
//
// Each engine fixed step (Physics is an EngineSystem) runs, in order: pending body changes,
// poses that code gave to transforms since the last step (teleports; kinematic bodies follow
// their transforms this way), drag, one Bullet step, moved bodies back to their transforms,
// then contact events to every active component of both objects: OnTriggerEntered once per
// entry and OnTriggerExited when it ends, OnCollision once per new solid contact.
// Deterministic: no wall clock, no randomness, events in a fixed order.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/objects/ref.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"

namespace eng {

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    SceneObject* object = nullptr;  // the body's object (the Rigidbody's, or the static collider's)
};

class Physics : public EngineSystem {
  public:
    explicit Physics(Engine& engine);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vec3 gravity = {0, -9.81f, 0};

    // Closest solid hit (triggers are not hit) along dir within maxDist.
    bool Raycast(Vec3 origin, Vec3 dir, float maxDist, RaycastHit* hit = nullptr);

    // Delivers one OnCollision to both objects at the next fixed step, as a real contact would
    // (the runner's scripted collisions).
    void InjectCollision(SceneObject& a, SceneObject& b);

    void FixedStep(float dt) override;

    // Where to draw a body between fixed steps: its pose `fraction` (0..1) of the way from the
    // start of the last step to its end, so motion looks smooth at any refresh rate (drawing
    // lags physics by up to one step). False, with the transform's own pose, for a body that
    // is kinematic, out of the world, or was moved by code since the step.
    bool DrawPose(Rigidbody& rb, float fraction, Vec3& position, Quat& rotation);

    // Brings the world up to date with components and transforms now (each step does this
    // itself first). PrepareBody does it for the shapes and one body only (a vehicle
    // controller, before acting on its body).
    void Prepare();
    void PrepareBody(Rigidbody& rb);

    // Bodies and colliders currently in the world.
    std::size_t BodyCount() const { return bodies_.size(); }
    std::size_t ColliderCount() const { return colliders_.size(); }

    struct World;  // Bullet's objects (physics internals)
    World& Internals() { return *world_; }

  private:
    friend class Rigidbody;
    friend class Collider;

    struct Pair {
        std::uint64_t a, b;  // endpoint ids, a < b
        SceneObject* objectA;
        SceneObject* objectB;
        bool trigger;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    enum class EventKind { Enter, Exit, Collision };
    struct ContactEvent {
        Ref<SceneObject> a, b;  // a hook may unload what a later event names
        EventKind kind;
    };

    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void Register(Collider& c);
    void Unregister(Collider& c);
    void RebuildTopology();
    void RebuildBody(Rigidbody& rb);
    void BuildStandalone(Collider& c);
    void RemoveStandalone(Collider& c);
    void ApplySettings(Rigidbody& rb);
    void Configure(Rigidbody& rb);
    void SyncBodyFromTransform(Rigidbody& rb);
    void SyncFromTransforms();
    void SyncToTransforms();
    void CollectContacts();
    void DispatchEvents();
    void Deliver(const Ref<SceneObject>& self, const Ref<SceneObject>& other, EventKind kind);
    void ForgetEndpoint(std::uint64_t id);
    std::uint64_t NextEndpointId() { return nextEndpointId_++; }

    Engine& engine_;
    std::unique_ptr<World> world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    bool topologyDirty_ = false;
    std::uint64_t poseMark_ = 0;  // transforms moved after it need their pose read
    Vec3 appliedGravity_;
    std::uint64_t nextEndpointId_ = 1;
    std::vector<Pair> previous_, current_;
    std::vector<ContactEvent> events_;
    std::vector<std::pair<Ref<SceneObject>, Ref<SceneObject>>> injected_, injectedPass_;
    std::vector<ShapeDesc> descScratch_;
};

}  // namespace eng
