/*
 * Plays a driver's fingers and device roll against the on-screen controls and reads back the
 * shared DriverInput they write to. At() puts a control in a known rectangle, Frames() runs the
 * engine, and touches then go in by finger id and screen position. Pedal and wheel values are also
 * read straight after a touch, with no frame between, so these controls must answer within the
 * event itself. Tilt and the scheme view are given a frame to pick up a new roll or scheme.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_label.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/ui/touch_controls.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

class TouchControlsTest : public ::testing::Test {
  protected:
    TouchControlsTest() { engine.Get<eng::Screen>().SetSize(1920, 1080); }

    // Both anchors sit in the bottom-left corner, so the offsets are plain screen positions: "Gas"
    // covers x 1700 to 1900 and y 0 to 300 of the 1920 x 1080 screen.
    template <class T>
    T& At(const char* name, eng::Vec2 min, eng::Vec2 max) {
        eng::SceneObject& o = engine.CreateObject(name);
        auto& r = o.Add<eng::LayoutRect>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.offsetMin = min;
        r.offsetMax = max;
        return o.Add<T>();
    }
    eng::DriverInput& In() { return engine.Get<eng::VehicleSettings>().input; }
    eng::PointerInput& Pointers() { return engine.Get<eng::PointerInput>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.f / 60);
    }

    test_support::ServicedEngine engine;
};

TEST_F(TouchControlsTest, APedalStaysDownWhileAnyFingerHoldsIt) {
    auto& gas = At<TouchPedal>("Gas", {1700, 0}, {1900, 300});
    auto& left = At<TouchPedal>("Left", {0, 0}, {200, 200});
    left.pedal = "left";
    Frames(1);
    Pointers().Down(1, {1800, 100});
    Pointers().Down(2, {1750, 150});  // a second finger on the same pedal
    Pointers().Down(3, {100, 100});
    EXPECT_TRUE(In().gasPressed);
    EXPECT_TRUE(In().leftPressed);
    Pointers().Up(1, {1800, 100});
    EXPECT_TRUE(In().gasPressed);
    Pointers().Up(2, {1750, 150});
    EXPECT_FALSE(In().gasPressed);
    // The horn is held the same way, beside the pedals.
    auto& horn = At<TouchPedal>("Horn", {1500, 400}, {1600, 500});
    horn.pedal = "horn";
    Frames(1);
    Pointers().Down(4, {1550, 450});
    EXPECT_TRUE(In().hornPressed);
    Pointers().Up(4, {1550, 450});
    EXPECT_FALSE(In().hornPressed);
    // Hidden under the finger (the scheme changed): the button lets go.
    left.GetObject().SwitchOn(false);
    // Finger 3 was never lifted and no frame has run since, so switching the object off must clear
    // the flag by itself.
    EXPECT_FALSE(In().leftPressed);
    EXPECT_FALSE(gas.Held());
}

TEST_F(TouchControlsTest, TheWheelTurnsWithADragRoundItsRimAndSpringsBack) {
    auto& wheel = At<TouchWheel>("Wheel", {0, 0}, {400, 400});  // hub at (200, 200)
    Frames(1);
    Pointers().Down(2, {200, 380});  // top of the rim
    Pointers().Move(2, {380, 200});  // a quarter turn clockwise: to the right
    // Counter-clockwise is positive: seen from the hub the finger goes from 90 degrees to 0, which
    // gives -90. The input has the opposite sign, so a turn to the right is positive there.
    EXPECT_NEAR(wheel.Angle(), -90, 0.5);
    EXPECT_NEAR(In().wheel, 90.f / wheel.maxAngle, 0.01);
    EXPECT_NEAR(wheel.GetObject().transform.LocalEulerAngles().z, 270, 0.5);  // shown turned
    // On round clockwise: bottom, left, top, right.
    for (eng::Vec2 p : {eng::Vec2{200, 20}, {20, 200}, {200, 380}, {380, 200}})
        Pointers().Move(2, p);
    // Four more quarter turns on top of the first would make -450, so the angle has to stop at
    // maxAngle.
    EXPECT_FLOAT_EQ(wheel.Angle(), -wheel.maxAngle);  // full lock, no further
    EXPECT_FLOAT_EQ(In().wheel, 1);
    Frames(10);
    EXPECT_FLOAT_EQ(In().wheel, 1);  // held: it stays where the finger keeps it
    Pointers().Up(2, {380, 200});
    Frames(60);
    EXPECT_FLOAT_EQ(wheel.Angle(), 0);
    EXPECT_FLOAT_EQ(In().wheel, 0);
    // Across the hub a sideways drag turns it the same way round.
    Pointers().Down(2, {200, 200});
    // A press exactly on the hub has no direction to measure a turn from, so the sideways movement
    // has to count instead.
    Pointers().Move(2, {240, 200});
    EXPECT_LT(wheel.Angle(), 0);
}

TEST_F(TouchControlsTest, TiltSteersFromTheDevicesRollAndTheSchemeShowsItsControls) {
    eng::SceneObject& buttons = engine.CreateObject("Buttons");
    auto& tilt = At<TouchTilt>("Tilt", {0, 0}, {200, 200});
    eng::SceneObject& wheel = engine.CreateObject("Wheel");
    auto& view = engine.CreateObject("View").Add<SteeringSchemeView>();
    view.buttons = &buttons;
    view.tilt = &tilt.GetObject();
    view.wheel = &wheel;
    auto& caption = engine.CreateObject("Caption").Add<eng::TextLabel>();
    view.schemeLabel = &caption;
    engine.Get<eng::VehicleSettings>().steeringScheme = 1;
    engine.Get<eng::Device>().tiltDegrees = 15;
    Frames(2);
    EXPECT_FALSE(buttons.IsOn());
    EXPECT_TRUE(tilt.GetObject().IsOn());
    EXPECT_FALSE(wheel.IsOn());
    // 15 degrees gives half lock, so 30 is full lock; the -80 below is held at -1.
    EXPECT_FLOAT_EQ(In().tilt, 0.5f);
    EXPECT_EQ(caption.text, "Tilt");
    engine.Get<eng::Device>().tiltDegrees = -80;  // past full lock
    Frames(1);
    EXPECT_FLOAT_EQ(In().tilt, -1);
    engine.Get<eng::VehicleSettings>().steeringScheme = 2;
    Frames(1);
    EXPECT_TRUE(wheel.IsOn());
    EXPECT_FALSE(tilt.GetObject().IsOn());
    EXPECT_EQ(caption.text, "Wheel");
}

}  // namespace
}  // namespace game
