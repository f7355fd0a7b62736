// The desktop keys drive the bus whatever the input type and steering scheme, and the action
// keys act as clicks on the on-screen buttons a player would press.
#include "keyboard/keyboard_controls.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/back_key.h"
#include "engine/ui/button.h"
#include "engine/vehicle/vehicle_settings.h"
#include "tests/support/test_engine.h"

namespace {

struct Held {
    const char* keys;  // held, space-separated
    float throttle, steer, brake;
};

class KeyboardControlsTest : public ::testing::Test {
  protected:
    KeyboardControlsTest() { engine.Install<sim::KeyboardControls>(); }
    eng::DriverInput& In() { return engine.Get<eng::VehicleSettings>().input; }
    sim::KeyboardControls& Keys() { return engine.Get<sim::KeyboardControls>(); }
    test_support::PhoneEngine engine;
};

TEST_F(KeyboardControlsTest, HeldKeysSetEverySchemesControls) {
    const Held cases[] = {
        {"W", 1, 0, 0},     {"Up Left", 1, -1, 0}, {"S D", -1, 1, 0},
        {"Space", 0, 0, 1}, {"A D", 0, 0, 0},      {"Up Down", 0, 0, 0},
    };
    for (const Held& c : cases) {
        Keys().ReleaseAll();
        std::string keys = c.keys;
        for (std::size_t start = 0; start < keys.size();) {
            std::size_t end = keys.find(' ', start);
            if (end == std::string::npos) end = keys.size();
            EXPECT_TRUE(Keys().Key(keys.substr(start, end - start), true));
            start = end + 1;
        }
        const eng::DriverInput& in = In();
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(in.keyboardThrottle, c.throttle);
        EXPECT_EQ(in.keyboardSteer, c.steer);
        EXPECT_EQ(in.keyboardBrake, c.brake);
        // Mobile input: the pedals and, per scheme, the touch buttons, tilt and wheel.
        EXPECT_EQ(in.gasPressed, c.throttle > 0);
        EXPECT_EQ(in.brakePressed, c.throttle < 0 || c.brake > 0);
        EXPECT_EQ(in.leftPressed, c.steer < 0);
        EXPECT_EQ(in.rightPressed, c.steer > 0);
        EXPECT_EQ(in.tilt, c.steer);
        EXPECT_EQ(in.wheel, c.steer);
    }
    Keys().Key("W", false);
    Keys().Key("S", false);
    Keys().Key("Space", false);
    EXPECT_EQ(In().keyboardThrottle, 0);
    EXPECT_FALSE(Keys().Key("F7", true));
}

TEST_F(KeyboardControlsTest, AnalogStickWinsOverWeakerKeys) {
    Keys().Key("Left", true);
    Keys().SetAnalog(0.6f, 0.3f, 0);
    EXPECT_FLOAT_EQ(In().keyboardThrottle, 0.6f);
    EXPECT_FLOAT_EQ(In().keyboardSteer, -1);  // the key's full lock beats the stick's 0.3
    Keys().SetAnalog(0, 0, 0);
    EXPECT_FLOAT_EQ(In().keyboardThrottle, 0);
}

TEST_F(KeyboardControlsTest, ActionKeysClickTheButtonOnScreenAndEscapeGoesBack) {
    int pauses = 0, backs = 0, named = 0;
    eng::SceneObject& pause = engine.CreateObject("Pause");
    pause.Add<eng::Button>().onClick.AddListener([&] { ++pauses; });
    // Escape presses the control marked as the way back, not one whose name says "Back".
    eng::SceneObject& decoy = engine.CreateObject("Back_Main_Menu");
    decoy.Add<eng::Button>().onClick.AddListener([&] { ++named; });
    eng::SceneObject& back = engine.CreateObject("GameExit");
    back.Add<eng::Button>().onClick.AddListener([&] { ++backs; });
    back.Add<eng::BackAction>();
    engine.Step(1.f / 60);
    Keys().Key("P", true);
    Keys().Key("P", false);  // acts on the press only
    EXPECT_EQ(pauses, 1);
    Keys().Key("Escape", true);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(named, 0);
    // A button the player could not click now is not clicked by its key either.
    pause.Get<eng::Button>()->interactable = false;
    back.SwitchOn(false);
    Keys().Key("P", true);
    Keys().Key("Escape", true);  // no way back: the pause button would be next, but it is off
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(backs, 1);
}

}  // namespace
