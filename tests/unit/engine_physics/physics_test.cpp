/*
 * Runs small scenes through a whole engine and checks what the physics service does to bodies,
 * triggers, rays and collision hooks. The tests share one pattern: build objects through the
 * fixture, advance time in 1/60 s steps, then compare velocities, positions or recorded hook calls
 * with values worked out by hand. Hook calls are observed through a recording component placed on
 * the objects involved, so both the number of calls and their order can be checked. Rays are asked
 * of the service directly, before or after a step, to see which colliders the world currently
 * knows and where.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

// The expected values treat one engine.Step(kDt) as exactly one physics step, for example 500 N on
// 70 kg giving 500 / 70 / 60 = 0.119 m/s. A different value here would break the tests that count
// steps.
constexpr float kDt = 1.f / 60.f;

// Writes down every contact hook it receives, as "kind:other".
class Recorder : public Component {
  public:
    // Entries stay in the order of arrival and repeats are kept. Comparing the whole vector
    // therefore catches a missing, doubled or misordered call.
    std::vector<std::string> log;
    void OnTriggerEntered(SceneObject& o) override { log.push_back("enter:" + o.name); }
    void OnTriggerExited(SceneObject& o) override { log.push_back("exit:" + o.name); }
    void OnCollision(SceneObject& o) override { log.push_back("hit:" + o.name); }
};

// Googletest builds a new fixture for each test, so no objects carry over between tests. Tests
// that loop over cases share one engine and have to clear up after each case themselves.
class PhysicsTest : public ::testing::Test {
  protected:
    test_support::ServicedEngine engine;

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    SceneObject& Object(const char* name, Vec3 at) {
        SceneObject& o = engine.CreateObject(name);
        o.transform.SetPosition(at);
        return o;
    }
    // A floating 70 kg box, the size of a person.
    Rigidbody& FreeBody(SceneObject& o, float mass = 70) {
        o.Add<BoxCollider>().size = {0.5f, 1.8f, 0.5f};
        auto& rb = o.Add<Rigidbody>();
        rb.mass = mass;
        // With gravity and angular drag off, a velocity changes only through what the test does.
        // Linear drag keeps its default, and the force test relies on that default not slowing the
        // body.
        rb.useGravity = false;
        rb.angularDrag = 0;
        return rb;
    }
    // The size is the full edge length, so the default zone reaches 2 m from its centre in each
    // direction. It can be added to an object with no Rigidbody.
    BoxCollider& Trigger(SceneObject& o, Vec3 size = {4, 4, 4}) {
        auto& box = o.Add<BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return box;
    }
};

// The 0.75 per step for drag 20 fits 1 / (1 + 20/60). Ten steps leave 0.75^10 = 0.056 of the
// speed, just under the 0.06 limit. Drag 0.01 leaves about 0.99005 after 60 steps, inside its
// narrow band, and zero drag must leave the speed as it was.
TEST_F(PhysicsTest, DragScalesVelocityEachStep) {
    struct Case {
        float drag;
        int steps;
        float minFraction, maxFraction;
    };
    // 20 holds a bus (0.75 per step); 0.01 lets it roll.
    for (const Case& c :
         {Case{20, 10, 0, 0.06f}, Case{0.01f, 60, 0.99f, 0.9905f}, Case{0, 60, 0.9999f, 1.0001f}}) {
        SCOPED_TRACE(c.drag);
        SceneObject& o = Object("Body", {0, 0, 0});
        Rigidbody& rb = FreeBody(o);
        rb.drag = c.drag;
        rb.SetVelocity({0, 0, 10});
        Steps(c.steps);
        const float fraction = rb.Velocity().z / 10;
        EXPECT_GE(fraction, c.minFraction);
        EXPECT_LE(fraction, c.maxFraction);
        // Each case puts its body at the origin. The old one has to be gone first, or the two
        // boxes would overlap and push each other.
        engine.Destroy(o);
        Steps(1);
    }
}

TEST_F(PhysicsTest, DragChangedByCodeTakesEffectAtOnce) {
    SceneObject& o = Object("Bus", {0, 0, 0});
    Rigidbody& rb = FreeBody(o, 10000);
    rb.drag = 0.01f;
    rb.SetVelocity({0, 0, 5});
    // These steps put the body in the world with the low drag, so the new value has to reach a
    // body that is already being simulated.
    Steps(2);
    rb.drag = 20;
    // Fifteen steps at 0.75 each leave 5 * 0.0134 = 0.067 m/s, under the 0.1 limit. The distance
    // still to roll is then about 3 mm, well within the 0.05 m allowed below.
    Steps(15);
    EXPECT_LT(rb.Velocity().Length(), 0.1f);
    const Vec3 held = o.transform.Position();
    Steps(30);
    EXPECT_LT(Distance(o.transform.Position(), held), 0.05f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        Vec3 input;
        // The first value is read between the call and the next step, the second after that step.
        // Force and Acceleration wait for the step to act, while Impulse and VelocityChange show
        // at once.
        float afterCall, afterStep;  // forward velocity
    };
    const float m = 70;
    // With 70 kg, Force 500 ends at 0.119 m/s and Impulse 500 at 7.14 m/s. Acceleration 6 gives
    // 0.1 m/s and VelocityChange 3 gives 3 m/s, both without regard to mass.
    for (const Case& c : {Case{ForceMode::Force, {0, 0, 500}, 0, 500 / m * kDt},
                          Case{ForceMode::Impulse, {0, 0, 500}, 500 / m, 500 / m},
                          Case{ForceMode::Acceleration, {0, 0, 6}, 0, 6 * kDt},
                          Case{ForceMode::VelocityChange, {0, 0, 3}, 3, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SceneObject& o = Object("Body", {0, 0, 0});
        Rigidbody& rb = FreeBody(o, m);
        Steps(1);  // in the world
        rb.AddForce(c.input, c.mode);
        EXPECT_NEAR(rb.Velocity().z, c.afterCall, 1e-4f);
        Steps(1);
        EXPECT_NEAR(rb.Velocity().z, c.afterStep, 1e-4f);
        Steps(3);  // a force acts for one step only
        EXPECT_NEAR(rb.Velocity().z, c.afterStep, 1e-4f);
        engine.Destroy(o);
        Steps(1);
    }
}

TEST_F(PhysicsTest, BodyAddedAtRunTimeTakesPartAndKeepsItsFirstPush) {
    SceneObject& ground = Object("Ground", {0, -0.5f, 0});
    ground.Add<BoxCollider>().size = {100, 1, 100};
    SceneObject& bus = Object("Bus", {0, 1, -3});
    FreeBody(bus, 10000);
    SceneObject& walker = Object("Walker", {0, 0.9f, 0});
    Trigger(walker, {0.5f, 1.8f, 0.5f});
    auto& seen = bus.Add<Recorder>();
    Steps(3);
    // The ground and the walker have colliders but no Rigidbody, so the bus is the one body
    // counted.
    ASSERT_EQ(engine.Get<Physics>().BodyCount(), 1u);

    // Knocked over: the pedestrian gets a body and one push in the bus's direction.
    auto& rb = walker.Add<Rigidbody>();
    rb.mass = 70;
    // The push comes before the body has joined the world, so it must be kept until the step that
    // adds it. No mode is given, and the speed expected below is that of a Force acting for one
    // step.
    rb.AddForce(Vec3{0, 0, 1} * 500);
    EXPECT_FALSE(rb.InWorld());
    Steps(1);
    EXPECT_TRUE(rb.InWorld());
    EXPECT_EQ(engine.Get<Physics>().BodyCount(), 2u);
    EXPECT_NEAR(rb.Velocity().z, 500 / 70.f * kDt, 1e-4f);
    EXPECT_LT(rb.Velocity().y, 0);  // gravity acts on it now
    Steps(20);
    // At 0.119 m/s, 20 steps carry the walker about 0.04 m forward, clear of the 0.01 limit.
    EXPECT_GT(walker.transform.Position().z, 0.01f);
    // The bus ends at z = -2.75 and the walker starts at z = -0.25, so the bus must hear nothing,
    // even when the walker changes from a plain trigger to a body.
    EXPECT_TRUE(seen.log.empty());
}

// The stop covers z from 18 to 22. The bus is moved by setting its transform, so entries and exits
// have to be found from where it stands at each step, with no path between the two places.
TEST_F(PhysicsTest, TriggerFiresOncePerEntryOnBothSides) {
    SceneObject& stop = Object("Stop", {0, 0, 20});
    Trigger(stop);
    auto& stopSeen = stop.Add<Recorder>();
    SceneObject& bus = Object("Bus", {0, 0, 0});
    FreeBody(bus, 10000);
    auto& busSeen = bus.Add<Recorder>();
    Steps(2);

    // A teleport inside is seen by the very next step.
    bus.transform.SetPosition({0, 0, 20});
    Steps(1);
    EXPECT_EQ(busSeen.log, (std::vector<std::string>{"enter:Stop"}));
    EXPECT_EQ(stopSeen.log, (std::vector<std::string>{"enter:Bus"}));
    Steps(30);
    // Thirty more steps inside add nothing: staying in a trigger is not a new entry.
    EXPECT_EQ(busSeen.log.size(), 1u);

    bus.transform.SetPosition({0, 0, 40});
    Steps(1);
    EXPECT_EQ(busSeen.log, (std::vector<std::string>{"enter:Stop", "exit:Stop"}));
    // A return after an exit counts as a new entry, here at a point off the centre but still
    // inside the zone.
    bus.transform.SetPosition({1, 0, 19});
    Steps(2);
    EXPECT_EQ(busSeen.log, (std::vector<std::string>{"enter:Stop", "exit:Stop", "enter:Stop"}));
    EXPECT_EQ(stopSeen.log, (std::vector<std::string>{"enter:Bus", "exit:Bus", "enter:Bus"}));
}

TEST_F(PhysicsTest, SwitchedOffObjectsTakeNoPart) {
    SceneObject& stop = Object("Stop", {0, 0, 20});
    Trigger(stop);
    SceneObject& bus = Object("Bus", {0, 0, 0});
    FreeBody(bus, 10000);
    auto& busSeen = bus.Add<Recorder>();
    Steps(1);

    // The stop goes off before the bus arrives, so the overlap that follows must not be reported.
    stop.SwitchOn(false);
    bus.transform.SetPosition({0, 0, 20});
    Steps(5);
    EXPECT_TRUE(busSeen.log.empty());

    stop.SwitchOn(true);  // back on with the bus inside
    Steps(1);
    EXPECT_EQ(busSeen.log, (std::vector<std::string>{"enter:Stop"}));

    // The hook that switches the trigger off (a stop that fires once) ends its part at once.
    stop.SwitchOn(false);
    // The bus leaves while both objects are off. When the stop comes back the zone is empty, and
    // the log must gain neither a second entry nor a late exit.
    bus.SwitchOn(false);
    bus.transform.SetPosition({0, 0, 0});
    stop.SwitchOn(true);
    Steps(3);
    EXPECT_EQ(busSeen.log.size(), 1u);
    bus.SwitchOn(true);
    Steps(3);
    EXPECT_EQ(busSeen.log.size(), 1u);  // away from the stop: nothing
    // After going off and on again the bus must be in the world once, not twice.
    EXPECT_EQ(engine.Get<Physics>().BodyCount(), 1u);
}

// Switches the trigger off when entered, as a one-time stop does.
class OneShotStop : public Component {
  public:
    int entries = 0;
    void OnTriggerEntered(SceneObject&) override {
        ++entries;
        // This runs while the physics service is still delivering the entry, so delivery must cope
        // with an object going off halfway through.
        GetObject().SwitchOn(false);
    }
};

TEST_F(PhysicsTest, HookMaySwitchTheTriggerOff) {
    SceneObject& stop = Object("Stop", {0, 0, 20});
    Trigger(stop);
    // The order of adding matters: this component hears the entry first and switches the object
    // off before the Recorder added next gets its turn.
    auto& once = stop.Add<OneShotStop>();
    auto& after = stop.Add<Recorder>();  // later on the same object: switched off by then
    SceneObject& bus = Object("Bus", {0, 0, 20});
    FreeBody(bus, 10000);
    auto& busSeen = bus.Add<Recorder>();
    Steps(10);
    EXPECT_EQ(once.entries, 1);
    EXPECT_TRUE(after.log.empty());
    // The entry happened: the bus still hears it once, the stop's later components do not.
    EXPECT_EQ(busSeen.log, (std::vector<std::string>{"enter:Stop"}));
    EXPECT_FALSE(stop.IsOn());
}

TEST_F(PhysicsTest, CollisionReachesBothSidesOncePerContact) {
    SceneObject& ground = Object("Ground", {0, -0.5f, 0});
    ground.Add<BoxCollider>().size = {20, 1, 20};
    auto& groundSeen = ground.Add<Recorder>();
    SceneObject& ball = Object("Ball", {0, 2, 0});
    ball.Add<SphereCollider>().radius = 0.5f;
    ball.Add<Rigidbody>().mass = 5;
    auto& ballSeen = ball.Add<Recorder>();
    // The ball's lowest point falls 1.5 m, which takes about 0.55 s or 33 steps at normal gravity.
    // It then rests for the remaining steps, and that lasting contact must not be reported again.
    // At rest its centre is one radius, 0.5, above the ground's top at y = 0.
    Steps(120);  // falls, lands, rests
    EXPECT_EQ(ballSeen.log, (std::vector<std::string>{"hit:Ground"}));
    EXPECT_EQ(groundSeen.log, (std::vector<std::string>{"hit:Ball"}));
    EXPECT_NEAR(ball.transform.Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, InjectedCollisionIsDeliveredOnceAtTheNextStep) {
    SceneObject& bus = Object("Bus", {0, 0, 0});
    auto& busSeen = bus.Add<Recorder>();
    SceneObject& barrier = Object("Barrier", {50, 0, 0});
    auto& barrierSeen = barrier.Add<Recorder>();
    // Neither object has a collider or a body and they stand 50 m apart, so a hit can come from
    // this call alone.
    engine.Get<Physics>().InjectCollision(bus, barrier);
    EXPECT_TRUE(busSeen.log.empty());
    // Three steps instead of one show that the injected pair is dropped once delivered.
    Steps(3);
    EXPECT_EQ(busSeen.log, (std::vector<std::string>{"hit:Barrier"}));
    EXPECT_EQ(barrierSeen.log, (std::vector<std::string>{"hit:Bus"}));
}

class Throwing : public Component {
  public:
    void OnCollision(SceneObject&) override { throw std::runtime_error("boom"); }
};

TEST_F(PhysicsTest, ThrowingHookIsContainedAndOthersStillHear) {
    SceneObject& bus = Object("Bus", {0, 0, 0});
    // Added before the Recorder, so the exception comes first and the Recorder is reached only if
    // delivery goes on after it.
    bus.Add<Throwing>();
    auto& seen = bus.Add<Recorder>();
    SceneObject& wall = Object("Wall", {0, 0, 0});
    LogCapture capture;
    engine.Get<Physics>().InjectCollision(bus, wall);
    Steps(1);
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(seen.log, (std::vector<std::string>{"hit:Wall"}));
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndRaycastsSeeIt) {
    SceneObject& door = Object("Door", {0, 0, 10});
    door.Add<BoxCollider>().size = {2, 2, 0.2f};
    // Gravity is left at its default here, so the later check that the door stays put depends on
    // the kinematic flag.
    door.Add<Rigidbody>().isKinematic = true;
    Steps(1);
    Physics& physics = engine.Get<Physics>();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, &hit));
    // The box is 0.2 thick, so its near face lies at 10 - 0.1 = 9.9. After the move to 20 the same
    // sum gives 19.9.
    EXPECT_NEAR(hit.distance, 9.9f, 0.01f);
    EXPECT_EQ(hit.object, &door);

    door.transform.SetPosition({0, 0, 20});
    Steps(10);
    EXPECT_NEAR(door.transform.Position().z, 20, 1e-5f);  // gravity does not take it
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 50, &hit));
    EXPECT_NEAR(hit.point.z, 19.9f, 0.01f);
    // The ray ends at 5, short of the door at 19.9. The hit argument may be left out when just the
    // yes or no matters.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 5));
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, 50));  // no direction
}

// Static colliders are only re-read when their transforms moved: every way code can move one
// must reach the world, at the next step or query.
TEST_F(PhysicsTest, StaticCollidersFollowEveryWayCodeMovesThem) {
    struct Case {
        const char* how;
        void (*move)(SceneObject& wall, SceneObject& holder, SceneObject& other);
    };
    // The wall starts at world z = 50, at its holder's origin, and each move must bring it to z =
    // 10. Locally that is 50 - 40, and the half turn about z = 30 mirrors 50 to 10. The new parent
    // stands at 10 and the wall keeps its local position of zero.
    const Case cases[] = {
        {"own world position",
         [](SceneObject& w, SceneObject&, SceneObject&) {
             w.transform.SetPosition({0, 0, 10});
         }},
        {"own local position",
         [](SceneObject& w, SceneObject&, SceneObject&) {
             w.transform.SetLocalPosition({0, 0, -40});
         }},
        {"the holder moving",
         [](SceneObject&, SceneObject& h, SceneObject&) {
             h.transform.Translate({0, 0, -40});
         }},
        {"the holder turning",
         [](SceneObject&, SceneObject& h, SceneObject&) {
             h.transform.RotateAround({0, 0, 30}, Vec3::Up(), 180);
         }},
        {"a new parent",
         [](SceneObject& w, SceneObject&, SceneObject& o) { w.SetParent(&o, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case gets an engine of its own, so no wall from an earlier case can stop the ray.
        test_support::ServicedEngine e;
        SceneObject& holder = e.CreateObject("Holder");
        holder.transform.SetPosition({0, 0, 50});
        SceneObject& other = e.CreateObject("Other");
        other.transform.SetPosition({0, 0, 10});
        SceneObject& wall = e.CreateObject("Wall", &holder);
        wall.Add<BoxCollider>().size = {4, 4, 1};
        Physics& physics = e.Get<Physics>();
        // Several steps with nothing moving let the collider settle as unchanged, so the move that
        // follows has to be noticed afresh.
        for (int i = 0; i < 3; ++i) e.Step(kDt);
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
        // The wall is 1 m thick, so its near face is half a metre before its centre: 49.5 at
        // first, 9.5 after any of the moves.
        EXPECT_NEAR(hit.distance, 49.5f, 1e-3f);
        c.move(wall, holder, other);
        ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f) << "seen by a query before any step";
        e.Step(kDt);
        ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    }
}

TEST_F(PhysicsTest, RaycastIgnoresTriggers) {
    SceneObject& zone = Object("Zone", {0, 0, 5});
    Trigger(zone);
    Steps(1);
    // The ray runs straight through the zone, which spans z from 3 to 7, so a hit would mean that
    // the trigger was counted.
    EXPECT_FALSE(engine.Get<Physics>().Raycast({0, 0, 0}, {0, 0, 1}, 50));
}

TEST_F(PhysicsTest, TeleportedBodyStaysWhereCodePutIt) {
    SceneObject& o = Object("Bus", {0, 0, 0});
    Rigidbody& rb = FreeBody(o, 10000);
    rb.SetVelocity({0, 0, 1});
    Steps(5);
    // By now the body has glided to about z = 0.08. If the simulated pose won over the transform,
    // the next step would put it back there instead of near (100, 0, 100).
    o.transform.SetPosition({100, 0, 100});
    o.transform.SetEulerAngles({0, 90, 0});
    Steps(1);
    EXPECT_NEAR(o.transform.Position().x, 100, 0.05f);
    EXPECT_NEAR(o.transform.Position().z, 100.0f + kDt, 0.05f);
    EXPECT_NEAR(o.transform.EulerAngles().y, 90, 0.1f);
}

TEST_F(PhysicsTest, FreezeRotationAndSettingsChangedWhileRunning) {
    SceneObject& o = Object("Body", {0, 0, 0});
    Rigidbody& rb = FreeBody(o);
    rb.freezeRotation = true;
    Steps(1);
    // Without the freeze this would spin the box at about 34 rad/s, since its inertia about y is
    // 70 / 12 * (0.25 + 0.25) = 2.9. The angle read below would then be far from zero.
    rb.AddTorque({0, 100, 0}, ForceMode::Impulse);
    Steps(10);
    EXPECT_NEAR(o.transform.EulerAngles().y, 0, 1e-3f);

    rb.useGravity = true;  // switched on later
    // Half a second of normal gravity gives about -4.9 m/s, so -4 is passed only if the flag takes
    // effect soon after it is set.
    Steps(30);
    EXPECT_LT(rb.Velocity().y, -4);
}

TEST_F(PhysicsTest, BadMassFallsBackWithOneWarning) {
    // Capturing starts before the body exists, so the warning is caught whenever the bad mass is
    // first noticed.
    LogCapture capture;
    SceneObject& o = Object("Body", {0, 0, 0});
    Rigidbody& rb = FreeBody(o, 0);
    Steps(3);
    rb.AddForce({0, 0, 60}, ForceMode::Impulse);
    // An impulse of 60 giving 60 m/s shows that the fallback mass is 1.
    EXPECT_NEAR(rb.Velocity().z, 60, 1e-3f);
    EXPECT_TRUE(capture.Contains("mass must be above 0"));
}

TEST_F(PhysicsTest, ScenesConfigureBodiesAndColliders) {
    const auto root = std::filesystem::temp_directory_path() / "physics_scene_test";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "level.json") << R"({"objects": [
        {"name": "Road", "position": [0, -0.5, 0], "components": [
            {"type": "BoxMeshCollider", "fields": {"centers": [[0, 0, 0], [0, 0, 40]],
                                                  "sizes": [[10, 1, 40], [10, 1, 40]]}}]},
        {"name": "Stop", "tag": "PickPassanger", "position": [0, 1, 40], "components": [
            {"type": "BoxCollider", "fields": {"size": [6, 4, 6], "isTrigger": true}}]},
        {"name": "Bus", "position": [0, 1.5, 0], "components": [
            {"type": "Rigidbody", "fields": {"mass": 9000, "drag": 20, "freezeRotation": true}},
            {"type": "CapsuleCollider", "fields": {"radius": 1, "height": 3}}]}]})";
    engine.SetAssetRoot(root);
    engine.SetBuildList({"level"});
    ASSERT_TRUE(engine.LoadSceneNow("level")) << engine.LastSceneError();
    Steps(60);
    // The index relies on the roots keeping the order of the scene file, where the bus is the
    // third object.
    SceneObject* bus = engine.Roots()[2];
    auto* rb = bus->Get<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass, 9000);
    EXPECT_EQ(rb->drag, 20);
    EXPECT_NEAR(bus->transform.Position().y, 1.5f, 0.1f);  // resting on the road
    // The road's two boxes belong to one component and count as one collider, beside the stop's
    // box and the bus's capsule.
    EXPECT_EQ(engine.Get<Physics>().ColliderCount(), 3u);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace eng
