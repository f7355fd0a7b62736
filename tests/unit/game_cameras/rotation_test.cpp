/*
 * Checks the orbit camera Rotation, from its angle clamp up to whole press, drag and release
 * gestures, and the simpler CAmeraOrbit that only turns sideways. Input reaches Rotation in two
 * ways: the fixture calls its pointer handlers directly, or PointerInput records a drag whose axes
 * the next frame reads. The static flag isDrag decides whether those axes turn the camera, so
 * several tests set it by hand. The starting angles come from the camera's position on the first
 * frame, which is why most tests run one frame before they measure.
 */
#include "game/gameplay/cameras/rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/pointer_input.h"
#include "game/gameplay/cameras/camera_orbit.h"
#include "tests/support/param_names.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

using eng::Vec2;
using eng::Vec3;

constexpr float kStep = 1.f / 60.f;

struct ClampCase {
    float angle, min, max, expected;
};
class ClampAngleTest : public ::testing::TestWithParam<ClampCase> {};

// Wrapping has to come before clamping: 370 becomes 10 and lies within -20 to 80, whereas clamping
// first would give 80.
TEST_P(ClampAngleTest, WrapsOnceThenClamps) {
    const ClampCase& c = GetParam();
    EXPECT_FLOAT_EQ(Rotation::ClampAngle(c.angle, c.min, c.max), c.expected);
}
// The last three rows have limits beyond a full turn, so that the clamp cannot hide how often the
// angle was wrapped: 800 - 360 = 440 stays above 360.
INSTANTIATE_TEST_SUITE_P(Cases, ClampAngleTest,
                         ::testing::Values(ClampCase{30, -20, 80, 30}, ClampCase{100, -20, 80, 80},
                                           ClampCase{-30, -20, 80, -20},
                                           ClampCase{370, -20, 80, 10},
                                           ClampCase{-370, -20, 80, -10},
                                           ClampCase{360, -720, 720, 360},      // not wrapped
                                           ClampCase{-725, -1000, 1000, -365},  // wrapped once
                                           ClampCase{800, -1000, 1000, 440}),
                         [](const auto& info) {
                             return "Angle" + test_names::Number(info.param.angle) + "_Within" +
                                    test_names::Number(info.param.min) + "_To" +
                                    test_names::Number(info.param.max);
                         });

// A garage bus at the origin and the orbit camera 10 m behind it and 10 m up.
class RotationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Chooses the pointer axes over touches; the phone tests switch it back on before their
        // first frame.
        engine.Get<eng::Device>().mobile = false;
        bus = &engine.CreateObject("Bus");
        camera = &engine.CreateObject("GarageCamera");
        // As far up as back, which gives a starting pitch of exactly 45 degrees.
        camera->transform.SetPosition({0, 10, -10});
        rot = &camera->Add<Rotation>();
        rot->target = bus;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
    }
    void Press(Vec2 at) { rot->OnPointerDown({at, {}, 0, at}); }
    // The event does not carry the place of the press, so Press() has to come first for the
    // distance moved to mean anything.
    void Release(Vec2 at) { rot->OnPointerUp({at, {}, 0, {}}); }
    void DragStep() { rot->OnDrag({{}, {1, 1}, 0, {}}); }

    test_support::PhoneEngine engine;
    eng::SceneObject* bus = nullptr;
    eng::SceneObject* camera = nullptr;
    Rotation* rot = nullptr;
};

TEST_F(RotationTest, StartsOnTheOrbitItLooksFrom) {
    Run(1);
    EXPECT_EQ(Rotation::instance.Get(), rot);
    EXPECT_NEAR(rot->x, 0.f, 1e-3f);
    EXPECT_NEAR(rot->y, 45.f, 1e-3f);
    // The camera starts about 14.1 away and is moved out to the default distance of 40, keeping
    // its angles.
    EXPECT_NEAR(eng::Distance(camera->transform.Position(), bus->transform.Position()), 40.f,
                1e-3f);
    EXPECT_NEAR(camera->transform.Forward().y, -0.7071f, 1e-3f) << "still looking down at the bus";
}

TEST_F(RotationTest, AStartBelowTheTargetKeepsItsUpwardPitch) {
    camera->transform.SetPosition({0, -2, -10});
    rot->yMinLimit = -30;
    Run(2);
    // The pitch is -atan(2 / 10) = -11.31 degrees. Read as 348.69 instead, it would be clamped to
    // 80 and put the camera above the bus.
    EXPECT_NEAR(rot->y, -11.31f, 0.01f);
    EXPECT_LT(camera->transform.Position().y, 0.f);
}

TEST_F(RotationTest, FreezesTheRotationOfItsBody) {
    // Added before the first frame, so the body is there when the component starts. Physics must
    // not turn an object whose rotation the orbit sets.
    auto& body = camera->Add<eng::Rigidbody>();
    Run(1);
    EXPECT_TRUE(body.freezeRotation);
}

TEST_F(RotationTest, TurnsByItselfWhenIdle) {
    rot->rotationSpeed = 1;  // 1 x 250 x 0.02 = 5 degrees a second
    Run(1);
    // Taken after the first frame, which replaces x with the starting angle.
    const float start = rot->x;
    Run(60);
    EXPECT_NEAR(rot->x - start, 5.f, 0.01f);
}

TEST_F(RotationTest, ADragTurnsByThePointerAxes) {
    Run(1);
    Rotation::isDrag = true;
    engine.Get<eng::PointerInput>().Drag(*camera, {10, 2});  // seen by the next frame
    Rotation::isDrag = true;  // keep dragging whatever the gesture's release did
    const float x0 = rot->x, y0 = rot->y;
    Run(1);
    // Yaw gains 10 x 250 x 0.02 = 50 degrees. Pitch runs against the pointer: 2 up takes off 4.8.
    EXPECT_NEAR(rot->x - x0, 10 * 250 * 0.02f, 1e-3f);
    EXPECT_NEAR(rot->y - y0, -2 * 120 * 0.02f, 1e-3f);
}

TEST_F(RotationTest, OnAPhoneADragTurnsByTheFirstTouch) {
    engine.Get<eng::Device>().mobile = true;
    Run(1);
    engine.Get<eng::PointerInput>().Drag(*camera, {10, 2});
    Rotation::isDrag = true;
    const float x0 = rot->x;
    Run(1);
    // Touches use the smaller factor 0.008, so the same drag gives 20 degrees and not 50.
    EXPECT_NEAR(rot->x - x0, 10 * 250 * 0.008f, 1e-3f);
}

TEST_F(RotationTest, PitchStaysWithinItsLimits) {
    Run(1);
    Rotation::isDrag = true;
    // Asks for 1000 x 120 x 0.02 = 2400 degrees on top of 45. One wrap leaves 2085, still far
    // beyond the limit of 80.
    engine.Get<eng::PointerInput>().Drag(*camera, {0, -1000});
    Rotation::isDrag = true;
    Run(1);
    EXPECT_FLOAT_EQ(rot->y, 80.f);
}

// Where the pointer goes up after a press at (100, 100), and whether the drag is over at once.
struct ReleaseCase {
    const char* name;
    Vec2 up;
    bool endsAtOnce;
};
class RotationRelease : public RotationTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(RotationRelease, ShortMovesEndTheDragAtOnceLongOnesAMomentLater) {
    Run(1);
    Press({100, 100});
    EXPECT_TRUE(Rotation::isMousePressed);
    DragStep();
    ASSERT_TRUE(Rotation::isDrag);
    Release(GetParam().up);
    EXPECT_FALSE(Rotation::isMousePressed);
    // A drag lingers only if the pointer moved at least 5 on both axes: (105, 95) does, but (104,
    // 300) moved only 4 across and ends at once in spite of its 200 up.
    EXPECT_EQ(Rotation::isDrag, !GetParam().endsAtOnce);
    Run(3);  // past the 0.02 s release tick
    EXPECT_FALSE(Rotation::isDrag);
}
INSTANTIATE_TEST_SUITE_P(Moves, RotationRelease,
                         ::testing::Values(ReleaseCase{"Tap", {101, 99}, true},
                                           ReleaseCase{"FourAcrossFarUp", {104, 300}, true},
                                           ReleaseCase{"FarAcrossFourDown", {-200, 96}, true},
                                           ReleaseCase{"FarBothWays", {150, 160}, false},
                                           ReleaseCase{"FiveEachWay", {105, 95}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotationTest, ANewDragCancelsAPendingRelease) {
    Run(1);
    Press({0, 0});
    DragStep();
    Release({50, 50});
    DragStep();  // dragging again before the release tick
    // Five frames are about 0.083 s, well past the release tick, so a release still pending would
    // have ended the drag.
    Run(5);
    EXPECT_TRUE(Rotation::isDrag);
    // Back at zero, so the next release counts its full delay.
    EXPECT_EQ(rot->counter, 0.f);
}

TEST_F(RotationTest, ASecondTouchOnAPhoneEndsTheDrag) {
    engine.Get<eng::Device>().mobile = true;
    Run(1);
    Rotation::isDrag = true;
    eng::PointerInput& input = engine.Get<eng::PointerInput>();
    eng::SceneObject& elsewhere = engine.CreateObject("Elsewhere");
    // Both touches land on another object, so the camera has to count the fingers on the screen
    // and not just its own.
    input.Drag(elsewhere, {1, 1}, 0);
    input.Drag(elsewhere, {1, 1}, 1);
    Run(1);
    EXPECT_FALSE(Rotation::isDrag);
}

TEST_F(RotationTest, WithoutATargetItReportsAndStaysPut) {
    eng::LogCapture log;
    // Cleared before the first frame, so the component starts without a target and has to report
    // it.
    rot->target = nullptr;
    Run(3);
    EXPECT_TRUE(log.Contains("Rotation: no target on /GarageCamera"));
    EXPECT_EQ(camera->transform.Position(), (Vec3{0, 10, -10}));
}

struct OrbitCase {
    Vec2 drag;
};
class CameraOrbitTest : public ::testing::TestWithParam<OrbitCase> {};

TEST_P(CameraOrbitTest, TurnsWithTheHorizontalAxisAndNeverTilts) {
    test_support::PhoneEngine engine;
    eng::SceneObject& head = engine.CreateObject("Head");
    auto& orbit = head.Add<CAmeraOrbit>();
    // Lets the component start before the drag, which the following frame reads.
    engine.Step(kStep);
    engine.Get<eng::PointerInput>().Drag(head, GetParam().drag);
    engine.Step(kStep);
    // The turn is drag x 100 / 60: 30 gives 50 degrees, -12 gives -20. The vertical 500 must add
    // nothing to either angle.
    EXPECT_NEAR(orbit.rotationy, GetParam().drag.x * 100 * kStep, 1e-4f);
    EXPECT_EQ(orbit.rotationx, 0.f);
    EXPECT_NEAR(eng::DeltaAngle(0, head.transform.LocalEulerAngles().x), 0.f, 1e-3f);
    EXPECT_NEAR(eng::DeltaAngle(0, head.transform.LocalEulerAngles().z), 0.f, 1e-3f);
    // Compared through DeltaAngle because Euler angles may come back a full turn away, such as 340
    // for -20.
    EXPECT_NEAR(eng::DeltaAngle(head.transform.LocalEulerAngles().y, orbit.rotationy), 0.f, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(Drags, CameraOrbitTest,
                         ::testing::Values(OrbitCase{{30, 0}}, OrbitCase{{-12, 500}},
                                           OrbitCase{{6, -500}}),
                         [](const auto& info) {
                             // Both axes go into the name, which keeps the rows apart.
                             return "DragX" + test_names::Number(info.param.drag.x) + "_Y" +
                                    test_names::Number(info.param.drag.y);
                         });

}  // namespace
}  // namespace game
