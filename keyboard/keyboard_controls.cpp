/*
 * Maps key names to driving input and on-screen actions. Held keys set flags and SetAnalog stores
 * axes; both go through Apply, which merges them and rewrites the shared DriverInput. One-shot
 * keys go to Action, which prefers clicking the matching visible button and, for hazard lights and
 * camera, falls back to acting directly. The touch controls write the same DriverInput, so a value
 * set there lasts until the next Apply.
 */
#include "keyboard/keyboard_controls.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/engine.h"
#include "engine/ui/back_key.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/pointer_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"

namespace sim {

namespace {

constexpr float kOrbitStep = 240;  // pixels of drag per press of the camera key

// The first button, in hierarchy order, that a player could click now and whose object has
// one of these names.
eng::Button* ClickableNamed(eng::Engine& engine, std::initializer_list<std::string_view> names) {
    // Names form the outer loop, so an earlier name wins wherever its button sits in the
    // hierarchy: a clickable "Pause" is taken before any "Resume".
    for (std::string_view name : names) {
        for (eng::Component* c : engine.AllComponents()) {
            auto* b = dynamic_cast<eng::Button*>(c);
            if (b && b->CanClick() && b->GetObject().name == name) return b;
        }
    }
    return nullptr;
}

bool ClickNamed(eng::Engine& engine, std::initializer_list<std::string_view> names) {
    eng::Button* b = ClickableNamed(engine, names);
    // False when no such button can be clicked, which is what lets Action go on to its fallbacks.
    return b && engine.Get<eng::PointerInput>().Click(b->GetObject());
}

float Axis(bool plus, bool minus, float analog) {
    const float keys = (plus ? 1.f : 0.f) - (minus ? 1.f : 0.f);
    // Opposite keys cancel to 0. The stronger source wins and a tie goes to the keys: with no key
    // held an analog -0.4 passes through, while a held plus key gives 1 against it.
    return std::fabs(analog) > std::fabs(keys) ? analog : keys;
}

}  // namespace

const std::vector<KeyBinding>& KeyboardControls::Bindings() {
    // Descriptive text only: Key does not consult it, so a changed binding has to be edited in
    // both places. The list is built once, on the first call.
    static const std::vector<KeyBinding> kBindings = {
        {"Up / W", "gas"},
        {"Down / S", "brake, reverse"},
        {"Left / A", "steer left"},
        {"Right / D", "steer right"},
        {"Space", "handbrake"},
        {"H", "horn"},
        {"Q / E", "indicators"},
        {"X", "hazard lights"},
        {"P", "pause"},
        {"C", "camera"},
        {"M", "next music"},
        {"Escape", "back"},
        {"T + mouse", "tilt (window)"},
    };
    return kBindings;
}

void KeyboardControls::Apply() {
    // The horn is not written here; HornHeld combines the key with the touch control's flag
    // instead.
    eng::DriverInput& in = engine_.Get<eng::VehicleSettings>().input;
    const float throttle = Axis(up_, down_, analogThrottle_);
    const float steer = Axis(right_, left_, analogSteer_);
    const float brake = std::max(handbrake_ ? 1.f : 0.f, analogBrake_);
    in.keyboardThrottle = throttle;
    in.keyboardSteer = steer;
    in.keyboardBrake = brake;
    // The 0.2 threshold keeps slight stick drift from counting as a press: a throttle of 0.15
    // still reaches keyboardThrottle but leaves gasPressed false.
    in.gasPressed = throttle > 0.2f;
    // Pulling the throttle back and using the handbrake both count as the brake pedal.
    in.brakePressed = throttle < -0.2f || brake > 0.2f;
    in.leftPressed = steer < -0.2f;
    in.rightPressed = steer > 0.2f;
    // Steering goes to tilt and wheel as well as the buttons, so the keys steer in whichever
    // scheme is selected.
    in.tilt = steer;
    in.wheel = steer;
}

bool KeyboardControls::HornHeld() const {
    return horn_ || engine_.Get<eng::VehicleSettings>().input.hornPressed;
}

void KeyboardControls::SetAnalog(float throttle, float steer, float brake) {
    // Out-of-range values are cut to the limits before they are stored; the brake has no negative
    // side.
    analogThrottle_ = std::clamp(throttle, -1.f, 1.f);
    analogSteer_ = std::clamp(steer, -1.f, 1.f);
    analogBrake_ = std::clamp(brake, 0.f, 1.f);
    Apply();
}

void KeyboardControls::ReleaseAll() {
    up_ = down_ = left_ = right_ = handbrake_ = horn_ = false;
    analogThrottle_ = analogSteer_ = analogBrake_ = 0;
    // Needed to push the released state out; clearing the flags alone would leave the last input
    // in effect.
    Apply();
}

// Returns whether the action took effect, not whether the key is known.
bool KeyboardControls::Action(std::string_view k) {
    if (k == "P") return ClickNamed(engine_, {"Pause", "Resume"});
    if (k == "Q") return ClickNamed(engine_, {"Left_Indicator"});
    if (k == "E") return ClickNamed(engine_, {"Right_Indicator"});
    if (k == "M") return ClickNamed(engine_, {"Music_Next"});
    if (k == "Escape") return eng::PressBack(engine_);
    // The on-screen button when it shows, so a key press is a press of it.
    if (k == "X" && ClickNamed(engine_, {"Hazard"})) return true;
    if (k == "C" && ClickNamed(engine_, {"Camera"})) return true;
    // Reached only when no hazard button could be clicked, so one press never toggles the lights
    // twice.
    if (k == "X") {
        eng::VehicleController* bus = eng::VehicleController::ActivePlayer(engine_);
        if (!bus) return false;
        bus->SetIndicator(bus->indicatorState == 3 ? 0 : 3);
        return true;
    }
    if (k == "C") {
        // Swings the chase camera round through the drag area the touch screen uses.
        for (eng::Component* c : engine_.AllComponents()) {
            auto* h = dynamic_cast<eng::PointerHandler*>(c);
            if (h && h->IsRunning() && h->GetObject().name.starts_with("Camera_Drag"))
                return engine_.Get<eng::PointerInput>().Drag(h->GetObject(), {kOrbitStep, 0});
        }
        return false;
    }
    return false;
}

bool KeyboardControls::Key(std::string_view k, bool down) {
    bool* held = nullptr;
    if (k == "Up" || k == "W") held = &up_;
    if (k == "Down" || k == "S") held = &down_;
    if (k == "Left" || k == "A") held = &left_;
    if (k == "Right" || k == "D") held = &right_;
    if (k == "Space") held = &handbrake_;
    if (k == "H") held = &horn_;
    // Held keys apply on both press and release, and a repeated press just writes the same state
    // again.
    if (held) {
        *held = down;
        Apply();
        return true;
    }
    for (const char* action : {"P", "Q", "E", "M", "Escape", "X", "C"}) {
        if (k == action) {
            // Acts on the press alone. The release is still reported as handled, and so is a press
            // whose action had no effect, since the key belongs to this class either way.
            if (down) Action(k);
            return true;
        }
    }
    return false;
}

}  // namespace sim
