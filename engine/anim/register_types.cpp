// The component types of this module, with their scene-editor fields and bound operations.
#include "engine/anim/register_types.h"
#include <algorithm>
#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_motion.h"
#include "engine/anim/timeline.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/reflect/registry.h"

namespace eng {

namespace {

// The clip name is compared exactly when a play starts, and time is clamped to the clip's length
// there, so edits to either take effect at the next Play.
void Describe([[maybe_unused]] TypeBuilder<AnimationEvent>& r) {
    BUS_FIELD(r, clip);
    BUS_FIELD(r, time);
    BUS_FIELD(r, onEvent);
}

// eventClips, eventTimes and events are left out because they are filled from code; scene authors
// add AnimationEvent components instead.
void Describe([[maybe_unused]] TypeBuilder<AnimationPlayer>& r) {
    BUS_FIELD(r, clipNames);
    BUS_FIELD(r, clipLengths);
    BUS_FIELD(r, playAutomatically);
    // Bound through PlayClip, whose const std::string& parameter fits the single text argument a
    // scene binding passes.
    r.Method("Play", &AnimationPlayer::PlayClip);
    BUS_METHOD(r, Stop);
    r.Property("playing", FieldKind::Bool, [](const AnimationPlayer& a) { return a.IsPlaying(); });
    // Keeps naming the last clip after it has ended, so read it together with "playing".
    r.Property("clip", FieldKind::String, [](const AnimationPlayer& a) { return a.CurrentClip(); });
}

void Describe([[maybe_unused]] TypeBuilder<ClipMotion>& r) {
    BUS_FIELD(r, keyClips);
    BUS_FIELD(r, keyTimes);
    BUS_FIELD(r, keyPositions);
    BUS_FIELD(r, keyRotations);
}

// onIK is a code callback and has no entry here. The rule lists are matched by index, so removing
// an entry from one shifts its rules against the others.
void Describe([[maybe_unused]] TypeBuilder<Animator>& r) {
    BUS_FIELD(r, states);
    BUS_FIELD(r, defaultState);
    BUS_FIELD(r, parameters);
    BUS_FIELD(r, values);
    BUS_FIELD(r, transitionWhen);
    BUS_FIELD(r, transitionIs);
    BUS_FIELD(r, transitionTo);
    BUS_FIELD(r, transitionFrom);
    r.Method("Play", &Animator::PlayState);
    // The value is part of the name, since a binding has room only for the parameter's name.
    r.Method("SetBoolTrue", &Animator::SetTrue);
    r.Method("SetBoolFalse", &Animator::SetFalse);
    BUS_METHOD(r, SetBool);
    r.Property("state", FieldKind::String, [](const Animator& a) { return a.CurrentState(); });
}

void Describe([[maybe_unused]] TypeBuilder<TimelineSignal>& r) {
    BUS_FIELD(r, time);
    BUS_FIELD(r, onSignal);
}

// playOnAwake acts each time the timeline is switched on, not just the first. A negative duration
// counts as 0.
void Describe([[maybe_unused]] TypeBuilder<Timeline>& r) {
    BUS_FIELD(r, duration);
    BUS_FIELD(r, playOnAwake);
    BUS_FIELD(r, onStopped);
    BUS_METHOD(r, Play);
    BUS_METHOD(r, Stop);
    r.Property("playing", FieldKind::Bool, [](const Timeline& t) { return t.Playing(); });
    r.Property("time", FieldKind::Float, [](const Timeline& t) { return t.CurrentTime(); });
}

}  // namespace

// Each type listed here has its Describe overload above; a new component type needs both.
void RegisterAnimTypes(Registry& registry) {
    BUS_TYPE(registry, AnimationEvent);
    BUS_TYPE(registry, AnimationPlayer);
    BUS_TYPE(registry, ClipMotion);
    BUS_TYPE(registry, Animator);
    BUS_TYPE(registry, TimelineSignal);
    BUS_TYPE(registry, Timeline);
}

}  // namespace eng
