// The cost of one fixed step on a level-sized world: a bus body pushed round a circle among 300
// static colliders and 60 trigger volumes, and the heap allocations a steady step makes (counted by
// bench::Allocations()). BM_BulletOnlyBusOnLevel builds the same world in Bullet alone, as a
// Bullet program would, and pushes its bus the same way: the ratio of the two is what the
// engine adds to Bullet's own step.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "bench/support/road_level.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/bullet.h"
#include "engine/physics/physics.h"

namespace {

using namespace eng;

// Pushes its body round a circle: forward force plus a turning force, each fixed step.
class Circler : public Component {
  public:
    void OnFixedStep() override {
        auto* rb = GetComponent<Rigidbody>();
        const Vec3 v = rb->Velocity();
        const Vec3 fwd = v.SqrLength() > 1 ? v.Normalized() : GetTransform().Forward();
        const Vec3 left = Cross(fwd, Vec3::Up());
        const float push = v.Length() < 10 ? 8000.f : 0.f;  // cruise near 36 km/h
        rb->AddForce(fwd * push + left * (rb->mass * v.SqrLength() / 30));
    }
};

// A road grid of kerbs, walls and barriers with triggers along it; the bus circles on it.
struct Level {
    Engine engine;
    Physics* physics = nullptr;
    Rigidbody* bus = nullptr;

    Level() {
        physics = &engine.Get<Physics>();
        bench::BuildRoadLevel(engine);
        SceneObject& b = bench::AddBusBody(engine);
        auto& rb = *b.GetComponent<Rigidbody>();
        rb.freezeRotation = true;
        rb.useGravity = false;  // glides just above the road: no wheels in this module
        b.transform.SetPosition({30, 0.1f, 0});
        bus = &rb;
        b.AddComponent<Circler>();                              // through the triggers
        for (int i = 0; i < 600; ++i) engine.Step(1.f / 60.f);  // settle, fill caches
    }
};

void BM_FixedStepBusOnLevel(benchmark::State& state) {
    Level level;
    long long steps = 0;
    const long long before = bench::Allocations();
    for (auto _ : state) {
        level.engine.Step(1.f / 60.f);
        ++steps;
    }
    const long long allocations = bench::Allocations() - before;
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["speed_kmh"] = level.bus->Velocity().Length() * 3.6f;
    state.counters["colliders"] = static_cast<double>(level.physics->ColliderCount());
}
BENCHMARK(BM_FixedStepBusOnLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The road level of bench::BuildRoadLevel and the bus of bench::AddBusBody, in plain Bullet.
struct BulletLevel {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btCompoundShape busShape;
    std::unique_ptr<btRigidBody> bus;

    btCollisionShape* Box(Vec3 size) {
        shapes.push_back(std::make_unique<btBoxShape>(bt::ToBt(size * 0.5f)));
        return shapes.back().get();
    }
    void AddStatic(btCollisionShape* shape, Vec3 at, bool trigger) {
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(bt::ToBt(at));
        if (trigger) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape);
            o->setWorldTransform(pose);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(o.get(), bt::kGroupTrigger, bt::kMaskTrigger);
            objects.push_back(std::move(o));
        } else {
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
            body->setWorldTransform(pose);
            world.addRigidBody(body.get(), bt::kGroupStatic, bt::kMaskStatic);
            objects.push_back(std::move(body));
        }
    }

    BulletLevel() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        AddStatic(Box({800, 1, 800}), {0, -0.5f, 0}, false);
        btCollisionShape* kerb = Box({2, 1, 4});
        for (int i = 0; i < 299; ++i) {
            const float a = static_cast<float>(i) * 0.021f;
            const float r = 60.f + static_cast<float>(i % 7) * 25;
            AddStatic(kerb, {r * std::cos(a * 3), 0.5f, r * std::sin(a * 3)}, false);
        }
        btCollisionShape* volume = Box({6, 4, 6});
        for (int i = 0; i < 60; ++i) {
            const float a = static_cast<float>(i) * 0.1047f;
            AddStatic(volume, {30 * std::cos(a), 1, 30 * std::sin(a)}, true);
        }
        btTransform offset;
        offset.setIdentity();
        offset.setOrigin(btVector3(0, 1.8f, 0));
        busShape.addChildShape(offset, Box({2.5f, 2.6f, 11}));
        const float mass = 10000;
        btVector3 inertia;
        busShape.calculateLocalInertia(mass, inertia);
        bus = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &busShape, inertia));
        btTransform start;
        start.setIdentity();
        start.setOrigin(btVector3(30, 0.1f, 0));
        bus->setWorldTransform(start);
        bus->setFlags(bus->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bus->setGravity(btVector3(0, 0, 0));
        bus->setAngularFactor(0);
        bus->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bus.get(), bt::kGroupDynamic, bt::kMaskDynamic);
        for (int i = 0; i < 600; ++i) Step(1.f / 60.f);
    }
    ~BulletLevel() {
        world.removeRigidBody(bus.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    // The Circler's push and the bus's drag of 0.01, then one step.
    void Step(float dt) {
        const Vec3 v = bt::FromBt(bus->getLinearVelocity());
        const Vec3 fwd = v.SqrLength() > 1
                             ? v.Normalized()
                             : bt::FromBt(bus->getWorldTransform().getBasis() * btVector3(0, 0, 1));
        const Vec3 left = Cross(fwd, Vec3::Up());
        const float push = v.Length() < 10 ? 8000.f : 0.f;
        bus->applyCentralForce(bt::ToBt(fwd * push + left * (10000 * v.SqrLength() / 30)));
        bus->setLinearVelocity(bus->getLinearVelocity() * (1.f / (1.f + 0.01f * dt)));
        world.stepSimulation(dt, 0, dt);
    }
};

void BM_BulletOnlyBusOnLevel(benchmark::State& state) {
    BulletLevel level;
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

}  // namespace

BENCHMARK_MAIN();
