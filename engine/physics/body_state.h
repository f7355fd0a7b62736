#pragma once
// Private: what the physics world keeps for each Rigidbody and each standalone collider.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/bullet.h"
#include "engine/physics/physics.h"

namespace eng::detail {

// Bullet's user pointer on every collision object: who to tell about its contacts.
struct Endpoint {
    SceneObject* object = nullptr;
    std::uint64_t id = 0;
    bool trigger = false;
};

// Bullet shapes built from ShapeDescs; `root` is what a collision object uses.
struct ShapeSet {
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* root = nullptr;
    void Clear() {
        compound.reset();
        parts.clear();
        root = nullptr;
    }
};

// Adds the shapes of `descs` (in a frame whose pose relative to the body is `local` and whose
// scale is `scale`) to `set`, as children of its compound.
void AddShapes(ShapeSet& set, const std::vector<ShapeDesc>& descs, const btTransform& local,
               Vec3 scale);

struct RigidbodyState {
    RigidbodyState();
    ShapeSet shapes;
    btSphereShape placeholder{0.05f};  // a body without colliders
    std::unique_ptr<btRigidBody> body;
    Endpoint endpoint;
    std::vector<Collider*> colliders;  // solid colliders that make its shape
    bool inWorld = false;
    bool shapeDirty = true;
    bool hasShape = false;
    Vec3 lastPosition;
    Quat lastRotation;
    // The pose at the start of the last step: drawing blends from it to lastPosition.
    Vec3 stepStartPosition;
    Quat stepStartRotation;
    float appliedMass = -1;
    bool appliedKinematic = false, appliedGravity = true, appliedFreeze = false;
    bool warnedMass = false;
    // Changes asked for before the body joined the world.
    Vec3 velocity, angularVelocity;
    Vec3 pendingForce, pendingTorque;
    Vec3 pendingVelocityChange, pendingAngularChange;
};

struct ColliderState {
    Rigidbody* owner = nullptr;  // when part of a body's shape
    bool built = false;          // standalone object in the world, or counted in owner's shape
    ShapeSet shapes;
    std::unique_ptr<btCollisionObject> object;  // standalone (static or trigger)
    Endpoint endpoint;
    Vec3 lastPosition;
    Quat lastRotation;
};

RigidbodyState& StateOf(Rigidbody& rb);
ColliderState& StateOf(Collider& c);

}  // namespace eng::detail

namespace eng {
// Bullet's objects of one world.
struct Physics::World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

// For the vehicle module: the Bullet body of a Rigidbody (null while not in the world).
btRigidBody* BulletBody(Rigidbody& rb);
}  // namespace eng
