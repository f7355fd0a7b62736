/*
 * Turns touches and device roll into fields of one shared DriverInput, reached through InputOf.
 * Pedals write on the first finger down and the last one up, the wheel writes while it is turned
 * and while it springs back, and tilt writes only when the roll changes. Because the keyboard code
 * writes the same fields, each control stays silent when it has nothing new to say, and the last
 * writer wins.
 */
#include "game/ui/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text_label.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"

namespace game {

namespace {

eng::DriverInput& InputOf(eng::Engine& engine) {
    return engine.Get<eng::VehicleSettings>().input;
}

// Replaces only the z angle, so a tilt about x or y set in the scene is kept.
void ShowZ(eng::SceneObject& o, float degrees) {
    eng::Vec3 e = o.transform.LocalEulerAngles();
    e.z = degrees;
    o.transform.SetLocalEulerAngles(e);
}

}  // namespace

// ---- one-press actions ------------------------------------------------------------------

void DrivingActions::Hazard() {
    eng::VehicleController* bus = eng::VehicleController::ActivePlayer(GetEngine());
    // State 3 is the hazard lights: it goes back to 0, and every other state, a single indicator
    // included, goes to 3.
    if (bus) bus->SetIndicator(bus->indicatorState == 3 ? 0 : 3);
}

void DrivingActions::OrbitCamera() {
    // Through the drag area a finger swings the camera with, so the camera sees a drag.
    for (eng::Component* c : GetEngine().AllComponents()) {
        // The area is recognised by handler type, running state and name prefix. The first match
        // takes the drag; with none, the call does nothing.
        auto* h = dynamic_cast<eng::PointerHandler*>(c);
        if (h && h->IsRunning() && h->GetObject().name.starts_with("Camera_Drag")) {
            GetEngine().Get<eng::PointerInput>().Drag(h->GetObject(), {kOrbitStep, 0});
            return;
        }
    }
}

// ---- pedals and steering buttons ------------------------------------------------------

void TouchPedal::Write(bool on) {
    eng::DriverInput& in = InputOf(GetEngine());
    if (pedal == "gas") in.gasPressed = on;
    if (pedal == "brake") in.brakePressed = on;
    if (pedal == "left") in.leftPressed = on;
    if (pedal == "right") in.rightPressed = on;
    if (pedal == "horn") in.hornPressed = on;
}

void TouchPedal::OnPointerDown(const eng::PointerEvent&) {
    // Fingers are counted so that two on one pedal act as one press: the first writes true, and
    // lifting one of the two leaves it pressed.
    if (fingers_++ == 0) Write(true);
}

void TouchPedal::OnPointerUp(const eng::PointerEvent&) {
    // The check for a positive count keeps an up without a matching down from driving the count
    // below zero.
    if (fingers_ > 0 && --fingers_ == 0) Write(false);
}

void TouchPedal::OnDisabled() {
    // Hidden under a finger (the scheme changed, the level ended): nothing stays pressed.
    if (fingers_ > 0) Write(false);
    fingers_ = 0;
}

// ---- the wheel ------------------------------------------------------------------------

void TouchWheel::OnPointerDown(const eng::PointerEvent& ev) {
    held_ = true;
    last_ = ev.position;
}

void TouchWheel::OnDrag(const eng::PointerEvent& ev) {
    // A drag can arrive with no down seen here, for instance after OnDisabled cleared held_. It
    // then starts from where the pointer was pressed, not from a stale last_.
    if (!held_) last_ = ev.pressPosition, held_ = true;
    Turn(last_, ev.position);
    last_ = ev.position;
}

void TouchWheel::OnPointerUp(const eng::PointerEvent&) {
    held_ = false;
}

void TouchWheel::OnDisabled() {
    held_ = false;
    angle_ = 0;
    // Centres the input only if this wheel was the one writing it, so hiding an unused wheel
    // leaves another control's steering alone.
    if (writing_) InputOf(GetEngine()).wheel = 0;
    writing_ = false;
    Show();
}

void TouchWheel::Turn(eng::Vec2 from, eng::Vec2 to) {
    const auto* lr = Get<eng::LayoutRect>();
    if (!lr) return;
    const eng::LayoutRect::Rect r = lr->GetRect();
    const eng::Vec2 c = r.Center();
    // At least 1, since the sideways branch divides by it.
    const float radius = std::max(1.f, std::min(r.width, r.height) * 0.5f);
    const eng::Vec2 a = from - c, b = to - c;
    const float ra = std::sqrt(a.x * a.x + a.y * a.y), rb = std::sqrt(b.x * b.x + b.y * b.y);
    float turn = 0;
    // Both ends of the move must lie outside the inner 30 percent of the radius, because close to
    // the hub a tiny move swings the angle wildly.
    if (ra > radius * 0.3f && rb > radius * 0.3f) {
        // Round the rim: the change of the pointer's angle about the hub.
        turn = (std::atan2(b.y, b.x) - std::atan2(a.y, a.x)) * eng::kRadToDeg;
        // Takes the short way across the half-turn seam: from 170 to -170 degrees the difference
        // is -340, which becomes a turn of 20.
        if (turn > 180) turn -= 360;
        if (turn < -180) turn += 360;
    } else {
        // Across the hub the angle means little: a sideways drag turns it like a rim would.
        turn = -(to.x - from.x) / radius * eng::kRadToDeg;
    }
    angle_ = std::clamp(angle_ + turn, -maxAngle, maxAngle);
    writing_ = true;
    InputOf(GetEngine()).wheel = Steer();
    Show();
}

void TouchWheel::OnFrame() {
    if (held_ || angle_ == 0) return;
    // Uses real time, so the wheel also returns while game time stands still. At 540 degrees per
    // second, a 0.02 s frame takes off 10.8 degrees.
    const float step = returnSpeed * GetEngine().GetTime().realDeltaTime;
    // Stopping at exactly 0 prevents swinging past centre and lets the equality tests here work.
    angle_ = angle_ > 0 ? std::max(0.f, angle_ - step) : std::min(0.f, angle_ + step);
    if (writing_) InputOf(GetEngine()).wheel = Steer();
    // Given up only after the centred value has been written above; from then on other controls
    // can set the wheel undisturbed.
    if (angle_ == 0) writing_ = false;
    Show();
}

void TouchWheel::Show() {
    ShowZ(GetObject(), angle_);
}

// ---- tilt -----------------------------------------------------------------------------

void TouchTilt::OnFrame() {
    const float degrees = GetEngine().Get<eng::Device>().tiltDegrees;
    // An unchanged roll writes nothing, which leaves a tilt value from the keyboard in place. As
    // written_ starts at 0, a level device is silent until it first moves.
    if (degrees == written_) return;
    written_ = degrees;
    // Keeps the divisor at 1 or more. With the default of 30, a roll of 15 degrees steers at 0.5.
    const float max = std::max(1.f, maxDegrees);
    InputOf(GetEngine()).tilt = std::clamp(degrees / max, -1.f, 1.f);
    // The phone picture leans as the device does (right side down: clockwise).
    ShowZ(GetObject(), -std::clamp(degrees, -max, max));
}

// ---- which controls show --------------------------------------------------------------

void SteeringSchemeView::OnFrame() {
    const int scheme = GetEngine().Get<eng::VehicleSettings>().steeringScheme;
    const eng::Ref<eng::SceneObject>* groups[] = {&buttons, &tilt, &wheel};
    for (int i = 0; i < 3; ++i) {
        eng::SceneObject* g = groups[i]->Get();
        // Switches only on a difference, so unchanged groups are not touched every frame. A scheme
        // outside 0 to 2 hides all three and leaves the caption as it was.
        if (g && g->IsOn() != (scheme == i)) g->SwitchOn(scheme == i);
    }
    static constexpr const char* kNames[] = {"Buttons", "Tilt", "Wheel"};
    if (eng::TextLabel* label = schemeLabel.Get(); label && scheme >= 0 && scheme < 3)
        if (label->text != kNames[scheme]) label->SetText(kNames[scheme]);
}

}  // namespace game
