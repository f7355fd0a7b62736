#include "engine/render/particle_effect.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace eng {

void ParticleEffect::Play() {
    if (!IsActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void ParticleEffect::OnEnabled() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnFrame() {
    if (!playing_ || loop) return;
    time_ += std::max(GetTime().deltaTime, 0.f);
    if (time_ >= duration) playing_ = false;
}

BUS_REGISTER_COMPONENT(ParticleEffect, "ParticleEffect") {
    r.Field("duration", &ParticleEffect::duration);
    r.Field("loop", &ParticleEffect::loop);
    r.Field("playOnAwake", &ParticleEffect::playOnAwake);
    r.Method("Play", &ParticleEffect::Play);
    r.Method("Stop", &ParticleEffect::Stop);
    r.Property("playing", FieldKind::Bool, [](const ParticleEffect& p) { return p.IsPlaying(); });
}

}  // namespace eng
