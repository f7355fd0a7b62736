// The component types of this module, with their scene-editor fields and bound operations.
#include "game/ui/register_types.h"

#include "engine/audio/sound_source.h"
#include "engine/core/reflect/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/text_label.h"
#include "game/ui/alert_message.h"
#include "game/ui/auto_type_text.h"
#include "game/ui/fps_checker.h"
#include "game/ui/safe_area_setter.h"
#include "game/ui/touch_controls.h"

namespace game {

namespace {

// The two callbacks and the routine handle are left out: they are set in code while a box is in
// use and have no value to enter in a scene.
void Describe([[maybe_unused]] eng::TypeBuilder<AlertMessage>& r) {
    BUS_FIELD(r, alertPanel);
    BUS_FIELD(r, titleBoxRect);
    BUS_FIELD(r, titleText);
    BUS_FIELD(r, dialogueBoxRect);
    BUS_FIELD(r, messageText);
    BUS_FIELD(r, paddingPercentageHorizontal);
    BUS_FIELD(r, yesButton);
    BUS_FIELD(r, noButton);
    BUS_FIELD(r, okayButton);
    BUS_FIELD(r, showAlertCalled);
    BUS_FIELD(r, canvasRect);
    BUS_FIELD(r, tempText);
    // Bound by name, so renaming one of these methods also changes the name it is bound under.
    BUS_METHOD(r, ShowAlert);
    BUS_METHOD(r, ShowAlert_Ok);
    BUS_METHOD(r, ShowAlert_YesNo);
    BUS_METHOD(r, ShowAlert_AutoHide);
    BUS_METHOD(r, HideAlert);
    BUS_METHOD(r, OnClick_YesButton);
    BUS_METHOD(r, OnClick_NoButton);
}

void Describe([[maybe_unused]] eng::TypeBuilder<AutoTypeText>& r) {
    // Changing this value does not alter the typing speed, which comes from the constant
    // kLetterSeconds.
    BUS_FIELD(r, letterPause);
    BUS_FIELD(r, sound);
    BUS_FIELD(r, word);
    BUS_FIELD(r, music);
    BUS_FIELD(r, instructions);
    BUS_FIELD(r, Sounds);
    BUS_FIELD(r, instrctiontext);
}

void Describe([[maybe_unused]] eng::TypeBuilder<SafeAreaSetter>& r) {
    // OnCreated overwrites this with the layout rectangle of the component's own object, so a
    // value set in the scene does not last.
    BUS_FIELD(r, panelRect);
    BUS_METHOD(r, ApplySafeArea);
}

void Describe([[maybe_unused]] eng::TypeBuilder<FpsChecker>& r) {
    BUS_FIELD(r, fpsText);
    BUS_FIELD(r, updateInterval);
    // This and the next three are working values: OnFirstFrame resets timeleft, and each refresh
    // recomputes fps and clears the sums. Only the label and the interval above are settings.
    BUS_FIELD(r, accum);
    BUS_FIELD(r, frames);
    BUS_FIELD(r, timeleft);
    BUS_FIELD(r, fps);
}

void Describe([[maybe_unused]] eng::TypeBuilder<TouchPedal>& r) {
    // Must match one of the names TouchPedal::Write compares against; any other text makes a
    // control that writes nothing.
    BUS_FIELD(r, pedal);
}

void Describe([[maybe_unused]] eng::TypeBuilder<TouchWheel>& r) {
    BUS_FIELD(r, maxAngle);
    BUS_FIELD(r, returnSpeed);
    // The angle is private and derived from dragging, so it is exposed through a getter with no
    // setter beside it.
    r.Property("angle", eng::FieldKind::Float, [](const TouchWheel& w) { return w.Angle(); });
}

void Describe([[maybe_unused]] eng::TypeBuilder<TouchTilt>& r) {
    // The last written roll stays private and unbound, being only a change detector.
    BUS_FIELD(r, maxDegrees);
}

void Describe([[maybe_unused]] eng::TypeBuilder<DrivingActions>& r) {
    BUS_METHOD(r, Hazard);
    BUS_METHOD(r, OrbitCamera);
}

void Describe([[maybe_unused]] eng::TypeBuilder<SteeringSchemeView>& r) {
    // The three groups stand for schemes 0, 1 and 2 in this order.
    BUS_FIELD(r, buttons);
    BUS_FIELD(r, tilt);
    BUS_FIELD(r, wheel);
    BUS_FIELD(r, schemeLabel);
}

}  // namespace

// Each type here needs its Describe overload above, and a new component of this module needs both
// entries.
void RegisterUiTypes(eng::Registry& registry) {
    BUS_TYPE(registry, AlertMessage);
    BUS_TYPE(registry, AutoTypeText);
    BUS_TYPE(registry, SafeAreaSetter);
    BUS_TYPE(registry, FpsChecker);
    BUS_TYPE(registry, TouchPedal);
    BUS_TYPE(registry, TouchWheel);
    BUS_TYPE(registry, TouchTilt);
    BUS_TYPE(registry, DrivingActions);
    BUS_TYPE(registry, SteeringSchemeView);
}

}  // namespace game
