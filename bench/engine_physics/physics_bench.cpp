// The cost of one fixed step on a level-sized world: a bus body pushed round a circle among 300
// static colliders and 60 trigger volumes, and the heap allocations a steady step makes (counted by
// bench::Allocations()). The BM_BulletOnly... pairs build the same world in Bullet alone, as a
// Bullet program would, with the same bus (a pushed body, or a bus on raycast wheels driving
// the circle of triggers): each ratio is what the engine adds to Bullet's own step.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "bench/support/frame_loop.h"
#include "bench/support/road_level.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/bullet.h"
#include "engine/physics/physics.h"
#include "engine/vehicle/vehicle_controller.h"
#include "tests/support/test_engine.h"

namespace {

using namespace eng;

// Pushes its body round a circle: forward force plus a turning force, each fixed step.
class Circler : public Component {
  public:
    // Steers by force alone. The body's rotation is frozen in Level, so its heading is read from
    // its velocity and not from the way it faces.
    void OnFixedStep() override {
        auto* rb = Get<Rigidbody>();
        const Vec3 v = rb->Velocity();
        // Near rest the velocity has no usable direction, so below 1 m/s the facing direction gets
        // the bus going.
        const Vec3 fwd = v.SqrLength() > 1 ? v.Normalized() : GetTransform().Forward();
        const Vec3 left = Cross(fwd, Vec3::Up());
        const float push = v.Length() < 10 ? 8000.f : 0.f;  // cruise near 36 km/h
        // The sideways part is the centripetal force m * v^2 / r for r = 30: at 10 m/s a mass of
        // 10000 needs 10000 * 100 / 30, about 33,333 N. Starting at x = 30 and heading along +z,
        // left is -x, so the circle is centred on the origin.
        rb->AddForce(fwd * push + left * (rb->mass * v.SqrLength() / 30));
    }
};

// A road grid of kerbs, walls and barriers with triggers along it; the bus circles on it.
struct Level {
    test_support::ServicedEngine engine;
    Physics* physics = nullptr;
    Rigidbody* bus = nullptr;

    // The order matters: the level and the bus must be complete before the 600 warm-up steps, ten
    // simulated seconds, which run here so that they stay out of the timed loop.
    Level() {
        physics = &engine.Get<Physics>();
        bench::BuildRoadLevel(engine);
        SceneObject& b = bench::AddBusBody(engine);
        auto& rb = *b.Get<Rigidbody>();
        rb.freezeRotation = true;
        rb.useGravity = false;  // glides just above the road: no wheels in this module
        b.transform.SetPosition({30, 0.1f, 0});
        bus = &rb;
        b.Add<Circler>();                                       // through the triggers
        for (int i = 0; i < 600; ++i) engine.Step(1.f / 60.f);  // settle, fill caches
    }
};

void BM_FixedStepBusOnLevel(benchmark::State& state) {
    Level level;
    bench::TimeSteps(state, level.engine);
    // Metres per second to km/h. A figure near zero would mean that the bus had stopped and the
    // step time was that of a resting world.
    state.counters["speed_kmh"] = level.bus->Velocity().Length() * 3.6f;
    state.counters["colliders"] = static_cast<double>(level.physics->ColliderCount());
}
BENCHMARK(BM_FixedStepBusOnLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same level with the bus on its raycast wheels, as the vehicle benchmark drives it.
void BM_FixedStepRaycastBusOnLevel(benchmark::State& state) {
    test_support::ServicedEngine engine;
    Physics& physics = engine.Get<Physics>();
    bench::BuildRoadLevel(engine);
    auto& bus = bench::AddBusBody(engine).Add<VehicleController>();
    // Half throttle and 0.4 of full lock. BulletLevel::Drive repeats these as 0.5f * 9000 and
    // -0.4f * 35, so change both together or the ratio no longer compares like with like.
    bus.SetInput(0.5f, -0.4f, 0);
    for (int i = 0; i < 600; ++i) engine.Step(1.f / 60.f);
    bench::TimeSteps(state, engine);
    state.counters["speed_kmh"] = bus.SpeedKmh();
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
}
BENCHMARK(BM_FixedStepRaycastBusOnLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The road level of bench::BuildRoadLevel and the bus of bench::AddBusBody, in plain Bullet.
struct BulletLevel {
    // Declaration order is part of the design: the world takes pointers to the four members before
    // it, so they must be built first and destroyed last. Likewise the shapes outlive the objects
    // that use them, and the bus and rays outlive the vehicle.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btCompoundShape busShape;
    std::unique_ptr<btRigidBody> bus;
    // With wheels: a raycast vehicle driven as the VehicleController drives the bus.
    struct WheelRays : btVehicleRaycaster {
        btCollisionWorld* world = nullptr;
        const btCollisionObject* self = nullptr;
        // Finds the ground under one wheel. A null return tells the vehicle that the wheel is in
        // the air; otherwise the hit point, unit normal and fraction along the ray are filled in,
        // and the non-null object pointer marks the hit.
        void* castRay(const btVector3& from, const btVector3& to,
                      btVehicleRaycasterResult& result) override {
            struct Solid : btCollisionWorld::ClosestRayResultCallback {
                const btCollisionObject* self;
                Solid(const btVector3& a, const btVector3& b, const btCollisionObject* s)
                    : ClosestRayResultCallback(a, b), self(s) {}
                bool needsCollision(btBroadphaseProxy* proxy) const override {
                    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                    // The rays start at the wheel mounts, which lie inside the chassis box, so the
                    // bus must not count as its own ground. Trigger volumes have no contact
                    // response and are skipped too, or the wheels would ride on them.
                    if (o == self || (o && !o->hasContactResponse())) return false;
                    return ClosestRayResultCallback::needsCollision(proxy);
                }
            } cb(from, to, self);
            world->rayTest(from, to, cb);
            if (!cb.hasHit()) return nullptr;
            result.m_hitPointInWorld = cb.m_hitPointWorld;
            result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
            result.m_distFraction = cb.m_closestHitFraction;
            return const_cast<btCollisionObject*>(cb.m_collisionObject);
        }
    } rays;
    std::unique_ptr<btRaycastVehicle> vehicle;
    float steerAngle = 0;

    // Takes full edge lengths and halves them, because btBoxShape wants half extents. The returned
    // pointer stays valid as shapes grows, since only the owning pointers move; one box can
    // therefore serve many objects.
    btCollisionShape* Box(Vec3 size) {
        shapes.push_back(std::make_unique<btBoxShape>(bt::ToBt(size * 0.5f)));
        return shapes.back().get();
    }
    // The pose is set before the object joins the world, because Bullet works out its broadphase
    // bounds on adding. The world keeps a raw pointer while objects owns the object.
    void AddStatic(btCollisionShape* shape, Vec3 at, bool trigger) {
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(bt::ToBt(at));
        if (trigger) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape);
            o->setWorldTransform(pose);
            // Overlaps are still detected with this flag, but the solver does not push the bus out
            // of the volume.
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(o.get(), bt::kGroupTrigger, bt::kMaskTrigger);
            objects.push_back(std::move(o));
        } else {
            // Zero mass is what makes a Bullet rigid body static.
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
            body->setWorldTransform(pose);
            world.addRigidBody(body.get(), bt::kGroupStatic, bt::kMaskStatic);
            objects.push_back(std::move(body));
        }
    }

    explicit BulletLevel(bool wheels = false) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounds are then refreshed only for active objects, so the sleeping static bodies drop
        // out of that work in each step.
        world.setForceUpdateAllAabbs(false);
        AddStatic(Box({800, 1, 800}), {0, -0.5f, 0}, false);
        btCollisionShape* kerb = Box({2, 1, 4});
        // With the floor this makes 300 static bodies. The radius cycles through 60, 85, ... 210,
        // so the kerbs stay well outside the bus's circle of 30 and it does not hit them.
        for (int i = 0; i < 299; ++i) {
            const float a = static_cast<float>(i) * 0.021f;
            const float r = 60.f + static_cast<float>(i % 7) * 25;
            AddStatic(kerb, {r * std::cos(a * 3), 0.5f, r * std::sin(a * 3)}, false);
        }
        btCollisionShape* volume = Box({6, 4, 6});
        // 60 steps of 0.1047 rad close one full ring at radius 30, the bus's own circle. Centres
        // are about 3.1 m apart and the boxes 6 m wide, so neighbours overlap and the bus keeps
        // entering and leaving triggers.
        for (int i = 0; i < 60; ++i) {
            const float a = static_cast<float>(i) * 0.1047f;
            AddStatic(volume, {30 * std::cos(a), 1, 30 * std::sin(a)}, true);
        }
        btTransform offset;
        offset.setIdentity();
        // Raises the box centre 1.8 above the body's origin, which is its centre of mass. The 2.6
        // high box then starts 0.5 above the origin, leaving room for the wheels. The inertia is
        // taken after the child is added, since it depends on it.
        offset.setOrigin(btVector3(0, 1.8f, 0));
        busShape.addChildShape(offset, Box({2.5f, 2.6f, 11}));
        const float mass = 10000;
        btVector3 inertia;
        busShape.calculateLocalInertia(mass, inertia);
        bus = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &busShape, inertia));
        btTransform start;
        start.setIdentity();
        // At spring rest length a wheel's lowest point is 0.8 - 0.35 - 0.55 = -0.1 from the
        // origin, so from a height of 0.3 the wheeled bus drops 0.2 onto the road and settles
        // during the warm-up.
        start.setOrigin(btVector3(30, wheels ? 0.3f : 0.1f, 0));
        bus->setWorldTransform(start);
        // Keeps the bus from falling asleep, which would make later steps cheaper than a driving
        // one.
        bus->forceActivationState(DISABLE_DEACTIVATION);
        if (wheels) {
            AddWheels(mass);
        } else {
            // Must come before addRigidBody, which gives a body the world's gravity unless this
            // flag is set. The zero angular factor matches freezeRotation in Level.
            bus->setFlags(bus->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            bus->setGravity(btVector3(0, 0, 0));
            bus->setAngularFactor(0);
        }
        world.addRigidBody(bus.get(), bt::kGroupDynamic, bt::kMaskDynamic);
        // Comes last because Step picks its branch by whether vehicle is set, and the bus must
        // already be in the world.
        for (int i = 0; i < 600; ++i) Step(1.f / 60.f);
    }

    // The VehicleController's default layout and tuning.
    void AddWheels(float mass) {
        rays.world = &world;
        rays.self = bus.get();
        // Filled in before addWheel, which copies the values into each wheel. The travel limit is
        // in centimetres: 0.35 * 100 * 1.5 = 52.5.
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 30;
        tuning.m_suspensionDamping = 4;
        tuning.m_suspensionCompression = 3;
        tuning.m_frictionSlip = 1.5f;
        tuning.m_maxSuspensionTravelCm = 0.35f * 100 * 1.5f;
        tuning.m_maxSuspensionForce = mass * 9.81f * 4;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, bus.get(), &rays);
        // Axis indices for right, up and forward: x, y and z.
        vehicle->setCoordinateSystem(0, 1, 2);
        // Front axle first, so wheels 0 and 1 are the front pair and 2 and 3 the rear pair. Drive
        // steers and powers wheels by these indices.
        for (float z : {3.0f, -2.8f}) {
            for (float x : {-1.05f, 1.05f}) {
                vehicle
                    ->addWheel(btVector3(x, 0.8f, z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                               0.35f, 0.55f, tuning, z > 0)
                    .m_rollInfluence = 0.1f;
            }
        }
    }

    // The objects and the bus are destroyed before the world, whose destructor still visits
    // whatever it holds, so they have to be taken out here first.
    ~BulletLevel() {
        world.removeRigidBody(bus.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    // Half throttle and a steady left turn, as the vehicle benchmark's bus drives.
    void Drive(float dt) {
        const btVector3 forward = bus->getWorldTransform().getBasis() * btVector3(0, 0, 1);
        const float speed = bus->getLinearVelocity().dot(forward);
        // Torque over wheel radius: 0.5 * 9000 / 0.55 is about 8182 N, split between the two rear
        // wheels. From 80 km/h up it is zero, and the loop applies a light rolling brake instead.
        const float drive = std::fabs(speed) * 3.6f < 80 ? 0.5f * 9000 / 0.55f : 0.f;
        for (int i = 0; i < 4; ++i) {
            vehicle->applyEngineForce(i < 2 ? 0.f : drive / 2, i);
            // Bullet takes the brake as an impulse per step, hence the factor dt: about 368 N per
            // wheel, or 6.1 N s at 1/60 s.
            vehicle->setBrake(drive == 0 ? 0.015f * 10000 * 9.81f / 4 * dt : 0.f, i);
        }
        // Degrees, turning at 90 per second and held at -14. At 1/60 s that is 1.5 a step, so full
        // steer is reached on the tenth step.
        steerAngle = std::max(steerAngle - 90 * dt, -0.4f * 35);
        vehicle->setSteeringValue(steerAngle * kDegToRad, 0);
        vehicle->setSteeringValue(steerAngle * kDegToRad, 1);
        // The vehicle is not registered with the world as an action, so its suspension and tyre
        // forces must be applied by hand, before the world integrates the step.
        vehicle->updateAction(&world, dt);
        bus->setLinearVelocity(bus->getLinearVelocity() * (1.f / (1.f + 0.01f * dt)));
        bus->setAngularVelocity(bus->getAngularVelocity() * (1.f / (1.f + 0.05f * dt)));
        // Zero substeps makes Bullet advance by exactly one step of dt, with no time accumulator
        // or interpolation.
        world.stepSimulation(dt, 0, dt);
    }

    // The Circler's push and the bus's drag of 0.01, then one step.
    void Step(float dt) {
        if (vehicle) return Drive(dt);
        const Vec3 v = bt::FromBt(bus->getLinearVelocity());
        const Vec3 fwd = v.SqrLength() > 1
                             ? v.Normalized()
                             : bt::FromBt(bus->getWorldTransform().getBasis() * btVector3(0, 0, 1));
        const Vec3 left = Cross(fwd, Vec3::Up());
        const float push = v.Length() < 10 ? 8000.f : 0.f;
        // The 10000 is the mass given to the bus in the constructor; the two must agree, or the
        // turning radius is no longer 30.
        bus->applyCentralForce(bt::ToBt(fwd * push + left * (10000 * v.SqrLength() / 30)));
        bus->setLinearVelocity(bus->getLinearVelocity() * (1.f / (1.f + 0.01f * dt)));
        world.stepSimulation(dt, 0, dt);
    }
};

void BM_BulletOnlyBusOnLevel(benchmark::State& state) {
    BulletLevel level;
    // Read after the level is built, so neither the set-up nor its 600 steps count towards the
    // allocations per step.
    const long long before = bench::Allocations();
    for (auto _ : state) level.Step(1.f / 60.f);
    state.counters["allocs_per_step"] = bench::PerIteration(state, before);
    state.counters["speed_kmh"] = level.bus->getLinearVelocity().length() * 3.6f;
    state.counters["colliders"] = static_cast<double>(level.world.getNumCollisionObjects());
}
BENCHMARK(BM_BulletOnlyBusOnLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BulletOnlyRaycastBusOnLevel(benchmark::State& state) {
    // With wheels, each Step goes through Drive, so this pairs with BM_FixedStepRaycastBusOnLevel.
    BulletLevel level(true);
    const long long before = bench::Allocations();
    for (auto _ : state) level.Step(1.f / 60.f);
    state.counters["allocs_per_step"] = bench::PerIteration(state, before);
    state.counters["speed_kmh"] = level.bus->getLinearVelocity().length() * 3.6f;
    state.counters["colliders"] = static_cast<double>(level.world.getNumCollisionObjects());
}
BENCHMARK(BM_BulletOnlyRaycastBusOnLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
