/*
 * Drives simulated buses over a flat ground box and checks wheels, engine, steering, player input,
 * camera and autopilot from the outside. The shared fixture builds a fresh engine and ground for
 * each test. A test then spawns a bus, sets inputs or a route, advances simulated time in fixed
 * steps and reads back pose and speed. Most tests let the bus settle first, because it spawns
 * slightly above the ground. Expected values are mostly ranges, so moderate handling changes pass;
 * the determinism test compares exactly.
 */
#include "engine/vehicle/vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

constexpr float kDt = 1.f / 60.f;

class VehicleTest : public ::testing::Test {
  protected:
    test_support::ServicedEngine engine;

    void SetUp() override {
        SceneObject& ground = engine.CreateObject("Ground");
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0, the height the routes
        // use. A bus spawned at 0.3 drops onto it.
        ground.transform.SetPosition({0, -0.5f, 0});
        ground.Add<BoxCollider>().size = {1000, 1, 1000};
    }
    void Seconds(float s) {
        // Rounds to whole steps, so a product just under an integer doesn't lose one: 0.1 s gives
        // 6 steps. Under half a step (1/120 s) nothing runs.
        for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) engine.Step(kDt);
    }
    VehicleController& Bus(const char* name = "Bus", Vec3 at = {0, 0.3f, 0}, int rearAxles = 1) {
        SceneObject& o = engine.CreateObject(name);
        o.transform.SetPosition(at);
        auto& rb = o.Add<Rigidbody>();
        rb.mass = 10000;
        rb.drag = 0.01f;
        auto& box = o.Add<BoxCollider>();
        box.center = {0, 1.8f, 0};
        box.size = {2.5f, 2.6f, 11};
        auto& v = o.Add<VehicleController>();
        // The axle layout is set before the first step, while no simulation has run on the vehicle
        // yet.
        v.rearAxles = rearAxles;
        if (rearAxles == 2) {  // a long bus: steered axle ahead, the pair behind the middle
            v.frontAxle = 3.6f;
            v.rearAxle = -1.8f;
        }
        return v;
    }
    // Dereferences without a check, so the vehicle must have a Rigidbody, as those from Bus() do.
    static Rigidbody& Body(VehicleController& v) { return *v.Get<Rigidbody>(); }
};

TEST_F(VehicleTest, RestsOnItsWheelsAndDrivesOnlyWithTheEngineRunning) {
    struct Case {
        int rearAxles;
        bool engineOn;
        float minKmh, maxKmh;
    };
    for (const Case& c : {Case{1, true, 20, 60}, Case{2, true, 20, 60}, Case{1, false, 0, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.rearAxles << " " << c.engineOn);
        VehicleController& v = Bus("Bus", {0, 0.3f, 0}, c.rearAxles);
        Seconds(2);
        // A tandem rear pair shares its load unevenly: one wheel may be just off the ground.
        EXPECT_GE(v.WheelsOnGround(), v.WheelCount() - (c.rearAxles == 2 ? 1 : 0));
        const float restY = v.GetTransform().Position().y;
        EXPECT_NEAR(restY, 0, 0.2f);
        if (!c.engineOn) v.KillEngine();
        v.SetInput(1, 0, 0);
        Seconds(8);
        EXPECT_GE(v.SpeedKmh(), c.minKmh);
        EXPECT_LE(v.SpeedKmh(), c.maxKmh);
        EXPECT_NEAR(v.GetTransform().Position().x, 0, 0.5f);  // straight on
        EXPECT_NEAR(v.GetTransform().Position().y, restY, 0.1f);
        // The next case spawns at the same spot, so the old bus has to go first; the few steps run
        // between the two.
        engine.Destroy(v.GetObject());
        Seconds(0.1f);
    }
}

TEST_F(VehicleTest, KillingTheEngineCutsTheDriveAndStartRestoresIt) {
    VehicleController& v = Bus();
    Seconds(1);
    v.SetInput(1, 0, 0);
    Seconds(4);
    // Sampled while still on full throttle. The input is never set again, so the later drop and
    // rise come from the engine state alone.
    const float driving = v.SpeedKmh();
    v.KillEngine();
    Seconds(3);
    EXPECT_LT(v.SpeedKmh(), driving);
    v.StartEngine();
    Seconds(3);
    EXPECT_GT(v.SpeedKmh(), driving);
}

TEST_F(VehicleTest, DragOfTwentyHoldsTheBusEvenWithThrottle) {
    VehicleController& v = Bus();
    Seconds(1);
    v.SetInput(1, 0, 0);
    Seconds(3);  // rolling when the stop catches it
    Body(v).drag = 20;
    Seconds(2);
    // The reference is taken 2 s after the drag goes up, so the distance spent slowing down isn't
    // counted as creep. From here 10 s of full throttle may move it less than 5 cm.
    const Vec3 held = v.GetTransform().Position();
    Seconds(10);
    EXPECT_LT(Distance(v.GetTransform().Position(), held), 0.05f);
    EXPECT_LT(v.SpeedKmh(), 0.2f);

    Body(v).drag = 0.01f;  // released
    Seconds(3);
    EXPECT_GT(v.SpeedKmh(), 5);
}

TEST_F(VehicleTest, PositiveSteerTurnsRightAndBrakesStop) {
    VehicleController& v = Bus();
    Seconds(1);
    v.SetInput(0.6f, 1, 0);
    Seconds(5);
    EXPECT_GT(v.GetTransform().Position().x, 2);
    const float yaw = v.GetTransform().EulerAngles().y;
    // Both bounds matter: a left turn would read as negative or as more than 180, depending on how
    // the angle wraps, and fails either way.
    EXPECT_GT(yaw, 20);
    EXPECT_LT(yaw, 180);
    v.SetInput(0, 0, 1);
    Seconds(4);
    EXPECT_LT(v.SpeedKmh(), 0.5f);
}

TEST_F(VehicleTest, PlayerControlsFollowInputTypeAndSteeringScheme) {
    VehicleController& v = Bus();
    auto& settings = engine.Get<VehicleSettings>();
    Seconds(1);
    struct Case {
        int inputType, scheme;
        void (*press)(DriverInput&);
        bool turnsRight;
    };
    const Case cases[] = {
        {0, 0, [](DriverInput& in) { in.keyboardThrottle = 1, in.keyboardSteer = 1; }, true},
        {1, 0, [](DriverInput& in) { in.gasPressed = true, in.rightPressed = true; }, true},
        {1, 1, [](DriverInput& in) { in.gasPressed = true, in.tilt = 1; }, true},
        {1, 2, [](DriverInput& in) { in.gasPressed = true, in.wheel = 1; }, true},
        // Keyboard keys do nothing while the game reads mobile controls.
        {1, 0, [](DriverInput& in) { in.keyboardThrottle = 1, in.keyboardSteer = 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inputType << "/" << c.scheme);
        settings.input = {};
        settings.inputType = c.inputType;
        settings.steeringScheme = c.scheme;
        c.press(settings.input);
        Seconds(0.5f);
        // One flag covers steering and motion: a false case must neither steer past 10 nor pick up
        // speed.
        EXPECT_EQ(v.SteerAngle() > 10, c.turnsRight);
        EXPECT_EQ(v.ForwardSpeed() > 0.3f, c.turnsRight);
        settings.input = {};
        // Brakes to a stop between cases, since leftover roll above 0.3 would fail the case that
        // expects no motion. The brake input is then cleared so that it doesn't carry over into
        // the next case.
        v.SetInput(0, 0, 1);
        Seconds(3);
        v.ClearInput();
    }
    // Input not accepted: nothing moves it.
    v.canControl = false;
    // The same key under input type 0 moved the bus in the first case, so only canControl can hold
    // it here.
    settings.inputType = 0;
    settings.input.keyboardThrottle = 1;
    Seconds(2);
    EXPECT_LT(v.SpeedKmh(), 1);
}

TEST_F(VehicleTest, ActivePlayerIsTheFirstEnabledPlayerVehicleUnlessSet) {
    // Created before both player buses, so a lookup that ignored isPlayer would return this one.
    VehicleController& traffic = Bus("Traffic", {20, 0.3f, 0});
    traffic.isPlayer = false;
    VehicleController& a = Bus("A", {40, 0.3f, 0});
    VehicleController& b = Bus("B", {60, 0.3f, 0});
    EXPECT_EQ(VehicleController::ActivePlayer(engine), &a);
    a.GetObject().SwitchOn(false);
    EXPECT_EQ(VehicleController::ActivePlayer(engine), &b);
    // With A back on, A would win by order again; getting B shows that the explicit choice takes
    // precedence.
    a.GetObject().SwitchOn(true);
    VehicleController::SetActivePlayer(engine, &b);
    EXPECT_EQ(VehicleController::ActivePlayer(engine), &b);
    engine.Destroy(b.GetObject());
    Seconds(0.1f);
    EXPECT_EQ(VehicleController::ActivePlayer(engine), &a);
    // Disables only the component while its object stays on. The traffic bus is all that remains,
    // and it doesn't count.
    a.SetEnabled(false);
    EXPECT_EQ(VehicleController::ActivePlayer(engine), nullptr);
}

TEST_F(VehicleTest, IndicatorStatesAndBadValues) {
    VehicleController& v = Bus();
    LogCapture capture;
    for (int s : {0, 1, 2, 3}) {
        v.SetIndicator(s);
        EXPECT_EQ(v.indicatorState, s);
    }
    // The loop left the state at 3, so reading 0 shows that a bad value resets it and isn't merely
    // ignored.
    v.SetIndicator(7);
    EXPECT_EQ(v.indicatorState, 0);
    EXPECT_TRUE(capture.Contains("not 0-3"));
}

TEST_F(VehicleTest, MissingBodyIsReportedNotFatal) {
    LogCapture capture;
    SceneObject& o = engine.CreateObject("Lonely");
    auto& v = o.Add<VehicleController>();
    v.SetInput(1, 0, 0);
    Seconds(1);
    EXPECT_TRUE(capture.Contains("needs a Rigidbody"));
    EXPECT_EQ(v.SpeedKmh(), 0);
}

TEST_F(VehicleTest, FollowCameraSitsBehindAndAboveItsTarget) {
    VehicleController& v = Bus();
    SceneObject& cam = engine.CreateObject("Camera");
    auto& follow = cam.Add<FollowCamera>();
    follow.SetTarget(&v);
    Seconds(1);
    const Vec3 bus = v.GetTransform().Position();
    // The bus still faces +z, so the offset can be written in world axes: 3 up and 8 behind.
    EXPECT_NEAR(Distance(cam.transform.Position(), bus + Vec3{0, 3, -8}), 0, 0.2f);
    // From 3 up and 8 back, a look straight at the bus origin gives 8 / sqrt(73), about 0.94, just
    // over the limit.
    EXPECT_GT(Dot(cam.transform.Forward(), Vec3::Forward()), 0.9f);  // looks at the bus

    v.SetInput(1, 0.3f, 0);
    Seconds(8);
    v.SetInput(0, 0, 1);
    Seconds(6);  // stopped: the camera catches up
    const Transform& t = v.GetTransform();
    Vec3 back = t.Forward();
    // Flattened before normalizing, so a pitched body doesn't change the 8 behind or the 3 above.
    back.y = 0;
    const Vec3 want = t.Position() - back.Normalized() * 8 + Vec3{0, 3, 0};
    EXPECT_NEAR(Distance(cam.transform.Position(), want), 0, 0.5f);
}

// Each route starts implicitly at the origin, where the bus spawns, and lists only the points
// after it.
struct RouteCase {
    const char* name;
    std::vector<Vec3> route;
    int rearAxles;
    float cruiseKmh;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AutopilotRoutes : public VehicleTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(AutopilotRoutes, DrivesTheRouteAndStopsAtTheEnd) {
    const RouteCase& c = GetParam();
    VehicleController& v = Bus("Bus", {0, 0.3f, 0}, c.rearAxles);
    auto& pilot = v.GetObject().Add<Autopilot>();
    pilot.cruiseKmh = c.cruiseKmh;
    pilot.SetRoute(c.route);
    Seconds(1);
    float route = 0;
    Vec3 at{};
    for (const Vec3& p : c.route) route += Distance(at, p), at = p;

    int reached = 0;
    float worstLateral = 0;
    // Twice the ideal time plus 20 s. TwoCorners is 80 + 60 + 80 = 220 m at 40 km/h, about 19.8 s,
    // so it gets about 59.6 s.
    const float limit = route / (c.cruiseKmh / 3.6f) * 2 + 20;  // seconds
    float elapsed = 0;
    while (!pilot.Finished() && elapsed < limit) {
        Seconds(0.5f);
        elapsed += 0.5f;
        ASSERT_GE(pilot.NextIndex(), reached);  // never goes back
        reached = pilot.NextIndex();
        // Distance from the route's polyline.
        const Vec3 p = v.GetTransform().Position();
        float best = 1e9f;
        Vec3 a{};
        for (const Vec3& b : c.route) {
            const Vec3 ab = b - a;
            // Projects the bus onto the leg and clamps to its ends. At (5, 0.3, 30) on the leg
            // from the origin to (0, 0, 80), t = 2400 / 6400 = 0.375, the nearest point is (0, 0,
            // 30) and the distance is 5. Consecutive route points must differ, or this divides by
            // zero.
            const float t = Clamp(Dot(p - a, ab) / ab.SqrLength(), 0, 1);
            best = std::min(best, Distance(Vec3{p.x, 0, p.z}, a + ab * t));
            a = b;
        }
        worstLateral = std::max(worstLateral, best);
        ASSERT_GT(v.GetTransform().Up().y, 0.9f) << "tipped over at " << elapsed << " s";
    }
    // The loop also ends on timeout, so this tells an arrival from a bus that got stuck.
    ASSERT_TRUE(pilot.Finished()) << "stuck before point " << pilot.NextIndex() << " after "
                                  << elapsed << " s";
    EXPECT_LT(worstLateral, 6) << "left the road";
    // The route can finish while the bus is still rolling, so it gets time to stop; the 8 added to
    // the arrive radius allows for that roll.
    Seconds(6);
    EXPECT_LT(v.SpeedKmh(), 1);
    EXPECT_LT(Distance(v.GetTransform().Position(), c.route.back()), pilot.arriveRadius + 8);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, AutopilotRoutes,
    ::testing::Values(
        RouteCase{"TwoCorners", {{0, 0, 80}, {60, 0, 80}, {60, 0, 160}}, 1, 40},
        RouteCase{"TwoCornersSixWheels", {{0, 0, 80}, {60, 0, 80}, {60, 0, 160}}, 2, 40},
        RouteCase{
            "LeftThenRightFast", {{0, 0, 60}, {-70, 0, 60}, {-70, 0, 150}, {0, 0, 150}}, 1, 55},
        RouteCase{"Block",
                  {{0, 0, 100}, {100, 0, 100}, {100, 0, 0}, {30, 0, 0}, {30, 0, 50}, {0, 0, 50}},
                  1,
                  40}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(VehicleTest, AutopilotIsDeterministic) {
    // Each run builds its own engine and scene, so nothing carries over from the first run or from
    // the fixture's engine.
    auto run = [] {
        test_support::ServicedEngine e;
        SceneObject& ground = e.CreateObject("Ground");
        ground.transform.SetPosition({0, -0.5f, 0});
        ground.Add<BoxCollider>().size = {1000, 1, 1000};
        SceneObject& o = e.CreateObject("Bus");
        o.transform.SetPosition({0, 0.3f, 0});
        o.Add<Rigidbody>().mass = 10000;
        auto& box = o.Add<BoxCollider>();
        box.center = {0, 1.8f, 0};
        box.size = {2.5f, 2.6f, 11};
        o.Add<VehicleController>();
        o.Add<Autopilot>().SetRoute({{0, 0, 50}, {40, 0, 50}});
        for (int i = 0; i < 900; ++i) e.Step(kDt);
        return o.transform.Position();
    };
    // Exact equality on purpose: after 900 steps (15 s) even a tiny difference between the runs
    // counts as a failure.
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace eng
