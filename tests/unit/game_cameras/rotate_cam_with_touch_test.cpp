/*
 * Runs the chase camera on a small rig behind a bus and checks how drags, modes and the bus's pose
 * turn into orbit angles and a camera position. SetUp builds the objects but steps no frame, so a
 * test can still change fields before the component first runs. Run() advances time and Drag()
 * hands a pointer event straight to the component. The component nudges its own orbit to yaw -25
 * and pitch -15 at the start, so tests either call Settle() first or reckon from those values.
 */
#include "game/gameplay/cameras/rotate_cam_with_touch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/pointer_input.h"
#include "game/gameplay/cameras/camera_drag.h"
#include "tests/support/param_names.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

using eng::Quat;
using eng::Vec3;

constexpr float kStep = 1.f / 60.f;

// A bus at the origin and the chase rig: Rig / Pivot / Lens (the camera).
class ChaseCamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bus = &engine.CreateObject("Bus");
        rig = &engine.CreateObject("Rig");
        pivot = &engine.CreateObject("Pivot", rig);
        lens = &engine.CreateObject("Lens", pivot);
        // The camera is in place before the chase component is added, so the component's search
        // below the rig can find it.
        lens->Add<eng::Camera>();
        cam = &rig->Add<RotateCamWithTouch>();
        cam->playerCar = bus;
        cam->pivot = pivot;
    }
    void Run(float seconds) {
        // Rounds to whole frames, since cutting off could lose one when the float division lands
        // just under a whole number: 1.9 s has to be 114 frames, not 113.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) engine.Step(kStep);
    }
    // Runs until an earlier swing-back has settled, so a test starts from a resting orbit.
    void Settle() {
        // Stays on afterwards, so a test that calls Settle() goes on in the returning mode.
        cam->orbitReset = true;
        // Long enough for the idle wait and the swing back together.
        Run(6);
        ASSERT_EQ(cam->orbitX, 0.f);
        ASSERT_EQ(cam->orbitY, 0.f);
    }
    // A pointer event turns the orbit by 0.05 degrees per unit at the default speeds, with pitch
    // reversed: 400 across gives +20, -200 gives +10.
    void Drag(float dx, float dy) { cam->OnDrag(eng::PointerEvent{{}, {dx, dy}, 0, {}}); }

    test_support::PhoneEngine engine;
    eng::SceneObject* bus = nullptr;
    eng::SceneObject* rig = nullptr;
    eng::SceneObject* pivot = nullptr;
    eng::SceneObject* lens = nullptr;
    RotateCamWithTouch* cam = nullptr;
};

TEST_F(ChaseCamTest, WhenCreatedFindsTheLensPutsTheMarkerAheadAndNudgesTheOrbit) {
    engine.Step(kStep);
    EXPECT_EQ(cam->thisCam.Get(), lens->Get<eng::Camera>());
    eng::SceneObject* marker = lens->FindChild("Camera Direction");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(cam->Marker(), marker);
    EXPECT_EQ(marker->transform.LocalPosition(), (Vec3{0, 0, 10}));
    EXPECT_EQ(marker->transform.LocalRotation(), Quat::Identity());
    // OnDrag(-5, 3) with the default speeds, before any orbit step (pitch is within limits).
    EXPECT_FLOAT_EQ(cam->orbitX, -25.f);
    // The start nudge moves 5 degrees per unit, and pitch runs against the drag: -5 gives -25 and
    // 3 gives -15.
    EXPECT_FLOAT_EQ(cam->orbitY, -15.f);
}

TEST(ChaseCamWithoutLens, ReportsItAndKeepsTheMarkerOnTheRig) {
    test_support::PhoneEngine engine;
    // Opened before the rig exists, so a message written while the component is created is caught
    // too.
    eng::LogCapture log;
    eng::SceneObject& rig = engine.CreateObject("Rig");
    auto& cam = rig.Add<RotateCamWithTouch>();
    engine.Step(kStep);  // no playerCar either: nothing moves, nothing breaks
    EXPECT_FALSE(cam.thisCam);
    EXPECT_TRUE(log.Contains("no camera below /Rig"));
    EXPECT_NE(rig.FindChild("Camera Direction"), nullptr);
}

TEST_F(ChaseCamTest, ReturningOrbitWaitsTwoIdleSecondsThenSnapsExactlyBehind) {
    Settle();
    Drag(400, -200);  // yaw +20, pitch +10
    Run(kStep);
    const float yaw = cam->orbitX, pitch = cam->orbitY;
    EXPECT_FLOAT_EQ(yaw, 20.f);
    EXPECT_FLOAT_EQ(pitch, 10.f);

    // With the frame before it this makes about 1.92 s, just short of the two idle seconds; the
    // next 0.25 s goes past them.
    Run(1.9f);
    EXPECT_EQ(cam->orbitX, yaw) << "held while the player may still be looking";
    EXPECT_FALSE(cam->startChangingOrbit);

    Run(0.25f);
    EXPECT_TRUE(cam->startChangingOrbit);
    EXPECT_LT(cam->orbitX, yaw);

    // Easing alone never reaches 0; it must snap once both are within a degree.
    bool restedWithinADegree = false;
    // Ends when the swing reports itself finished, or after ten seconds if it never does.
    for (int i = 0; i < 600 && cam->startChangingOrbit; ++i) {
        engine.Step(kStep);
        const bool near = std::fabs(cam->orbitX) <= 1.f && std::fabs(cam->orbitY) <= 1.f;
        // Looks for a frame that ends with both angles within a degree but not both zero. An orbit
        // of 0.8 and 0.4 must already read 0 and 0 when its frame is over.
        if (near && (cam->orbitX != 0.f || cam->orbitY != 0.f)) restedWithinADegree = true;
    }
    EXPECT_FALSE(restedWithinADegree);
    EXPECT_FALSE(cam->startChangingOrbit);
    EXPECT_EQ(cam->orbitX, 0.f);
    EXPECT_EQ(cam->orbitY, 0.f);
}

TEST_F(ChaseCamTest, LockedModeIgnoresDragsAndSwingsBackAtOnce) {
    Run(kStep);
    cam->ChangeFollowCamCustom(0);
    EXPECT_TRUE(cam->stopDragging);
    EXPECT_TRUE(cam->orbitReset);
    // Were the drag accepted, it would add 50 degrees and leave the yaw at +25.
    Drag(1000, 0);
    EXPECT_FLOAT_EQ(cam->orbitX, -25.f) << "drags are off";
    Run(kStep);
    EXPECT_TRUE(cam->startChangingOrbit) << "no idle wait";
    // The swing goes towards 0, which from -25 means upwards.
    EXPECT_GT(cam->orbitX, -25.f);
    Run(3);
    EXPECT_EQ(cam->orbitX, 0.f);
    EXPECT_EQ(cam->orbitY, 0.f);
}

TEST_F(ChaseCamTest, FreeModeKeepsTheOrbitWhereThePlayerLeavesIt) {
    cam->ChangeFollowCamCustom(0);
    Run(4);  // swung back and locked
    cam->ChangeFollowCamCustom(1);
    EXPECT_FALSE(cam->stopDragging);
    Drag(600, 0);
    // Far longer than the idle wait, so a swing back would have shown by now. The yaw stays at 600
    // x 0.05 = 30.
    Run(10);
    EXPECT_FLOAT_EQ(cam->orbitX, 30.f);
    EXPECT_FALSE(cam->startChangingOrbit);
}

TEST_F(ChaseCamTest, OtherModeNumbersChangeNothing) {
    // Its default is true, so it is turned off first; otherwise a mode that wrongly switched it on
    // would go unnoticed.
    cam->useOrbitInTPSCameraMode = false;
    cam->ChangeFollowCamCustom(2);
    cam->ChangeFollowCamCustom(-1);
    EXPECT_FALSE(cam->useOrbitInTPSCameraMode);
    EXPECT_FALSE(cam->stopDragging);
    EXPECT_FALSE(cam->orbitReset);
}

TEST_F(ChaseCamTest, ResetOrbitFunNewSwingsBackEvenInFreeMode) {
    cam->useOrbitInTPSCameraMode = false;
    cam->ResetOrbitFunNew();
    EXPECT_TRUE(cam->useOrbitInTPSCameraMode);
    Run(4);
    EXPECT_EQ(cam->orbitX, 0.f);
    EXPECT_FALSE(cam->orbitReset) << "a one-off swing, not the returning mode";
}

struct PitchCase {
    float dragY;
    float expected;
};
class ChaseCamPitch : public ChaseCamTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(ChaseCamPitch, IsHeldAtItsLimits) {
    // The drag adds to the starting pitch of -15, so -1400 gives 70 - 15 = 55 and -100 gives 5 -
    // 15 = -10. The two drags of 5000 overshoot and are held at maxOrbitY 80 and minOrbitY -20.
    Drag(0, GetParam().dragY);
    Run(kStep);
    EXPECT_FLOAT_EQ(cam->orbitY, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Limits, ChaseCamPitch,
                         ::testing::Values(PitchCase{-5000, 80}, PitchCase{5000, -20},
                                           PitchCase{-1400, 55}, PitchCase{-100, -10}),
                         [](const auto& info) {
                             // The drag alone makes the name, so two rows may not share a dragY.
                             return "DragY" + test_names::Number(info.param.dragY);
                         });

TEST_F(ChaseCamTest, CopiesTheVehicleRotationDuringTheFirstSecondThenSmooths) {
    Run(0.5f);
    bus->transform.SetRotation(Quat::Euler(0, 90, 0));
    Run(kStep);
    EXPECT_LT(eng::Angle(cam->currentRotation, bus->transform.Rotation()), 0.01f);

    // Brings the total to about 1.12 s, so the straight copy of the first second is over.
    Run(0.6f);  // past the first second
    bus->transform.SetRotation(Quat::Euler(0, 180, 0));
    Run(kStep);
    const float behind = eng::Angle(cam->currentRotation, bus->transform.Rotation());
    // A copy would leave 0 degrees and a camera that ignored the turn would leave 90. Between 80
    // and 90 means that one frame closed only a small part of the gap.
    EXPECT_GT(behind, 80.f);
    EXPECT_LT(behind, 90.f);
    Run(3);
    EXPECT_LT(eng::Angle(cam->currentRotation, bus->transform.Rotation()), 0.1f);
}

TEST_F(ChaseCamTest, SitsBehindAndAboveTheVehicleLookingAtIt) {
    cam->useOrbitInTPSCameraMode = false;  // leaves the orbit straight behind
    bus->transform.SetPosition({10, 0, 5});
    bus->transform.SetRotation(Quat::Euler(0, 90, 0));  // facing +x
    Run(0.5f);
    // The bus faces +x, so behind it is 10 - 6 = 4 at the default TPSDistance; the height of 2 is
    // TPSHeight and z stays that of the bus.
    EXPECT_NEAR(cam->targetPosition.x, 4.f, 1e-4f);
    EXPECT_NEAR(cam->targetPosition.y, 2.f, 1e-4f);
    EXPECT_NEAR(cam->targetPosition.z, 5.f, 1e-4f);
    const Vec3 p = rig->transform.Position();
    EXPECT_NEAR(p.z, 5.f, 1e-3f);
    EXPECT_LT(p.x, 4.5f);
    EXPECT_GT(p.y, 2.f);
    EXPECT_GT(rig->transform.Forward().x, 0.9f);
    EXPECT_LT(rig->transform.Forward().y, 0.f) << "pitched down at the bus";
}

TEST_F(ChaseCamTest, StandsStillWhileTheVehicleIsSwitchedOff) {
    Run(kStep);
    const Vec3 before = rig->transform.Position();
    bus->SwitchOn(false);
    // Moved while switched off: a camera that still followed would set off after it.
    bus->transform.SetPosition({50, 0, 0});
    Run(1);
    EXPECT_EQ(rig->transform.Position(), before);
}

TEST_F(ChaseCamTest, PivotSettlesAtItsRestPose) {
    pivot->transform.SetLocalPosition({1, 2, 3});
    pivot->transform.SetLocalRotation(Quat::Euler(0, 40, 0));
    Run(3);
    EXPECT_LT(pivot->transform.LocalPosition().Length(), 1e-3f);
    EXPECT_LT(eng::Angle(pivot->transform.LocalRotation(), Quat::Identity()), 0.1f);
}

TEST_F(ChaseCamTest, CameraDragFeedsThePlayersDrag) {
    eng::SceneObject& area = engine.CreateObject("DragArea");
    area.Add<CameraDrag>().cam = cam;
    Run(kStep);
    const float yaw = cam->orbitX;
    // Takes the whole route from pointer input through the drag area to the camera, unlike Drag()
    // in the fixture. 100 units give 5 degrees.
    engine.Get<eng::PointerInput>().Drag(area, {100, 40});
    EXPECT_FLOAT_EQ(cam->orbitX, yaw + 5.f);
    // Each drag starts the idle wait again from its full length.
    EXPECT_EQ(cam->orbitResetTimer, RotateCamWithTouch::kIdleSeconds);

    area.Get<CameraDrag>()->cam = nullptr;  // unwired: the drag goes nowhere
    engine.Get<eng::PointerInput>().Drag(area, {100, 40});
    EXPECT_FLOAT_EQ(cam->orbitX, yaw + 5.f);
}

}  // namespace
}  // namespace game
