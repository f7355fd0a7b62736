// The component types of this module, with their scene-editor fields and bound operations.
#include "engine/audio/register_types.h"
#include <cmath>
#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"

namespace eng {

namespace {

// A clip is described by name and length alone; no sample data is among its fields.
void Describe([[maybe_unused]] TypeBuilder<SoundClip>& r) {
    BUS_FIELD(r, clipName);
    BUS_FIELD(r, length);
}

void Describe([[maybe_unused]] TypeBuilder<SoundSource>& r) {
    BUS_FIELD(r, clip);
    BUS_FIELD(r, clipLength);
    BUS_FIELD(r, volume);
    BUS_FIELD(r, pitch);
    BUS_FIELD(r, loop);
    BUS_FIELD(r, playOnAwake);
    BUS_FIELD(r, ignorePause);
    BUS_FIELD(r, mixerGroup);
    BUS_METHOD(r, Play);
    BUS_METHOD(r, Stop);
    BUS_METHOD(r, Pause);
    BUS_METHOD(r, UnPause);
    // Stays true under the global pause, which holds a source without ending its play, so it does
    // not tell whether the clock is moving.
    r.Property("playing", FieldKind::Bool, [](const SoundSource& s) { return s.IsPlaying(); });
}

}  // namespace

// Fills the registry it is given; a type becomes known there through its line here, with the
// fields and methods described above.
void RegisterAudioTypes(Registry& registry) {
    BUS_TYPE(registry, SoundClip);
    BUS_TYPE(registry, SoundSource);
}

}  // namespace eng
