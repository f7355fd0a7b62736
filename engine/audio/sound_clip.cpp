#include "engine/audio/sound_clip.h"

#include "engine/core/registry.h"

namespace eng {

BUS_REGISTER_COMPONENT(SoundClip, "SoundClip") {
    r.Field("clipName", &SoundClip::clipName);
    r.Field("length", &SoundClip::length);
}

}  // namespace eng
