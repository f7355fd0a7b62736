/*
 * Times a play: Play restarts the clock and OnFrame ends it at `duration`, unless it loops.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace eng {

void ParticleEffect::Play() {
    if (!IsRunning()) return;
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void ParticleEffect::OnEnabled() {
    if (playOnAwake) Play();
}

void ParticleEffect::OnFrame() {
    if (!playing_ || loop) return;
    // A negative delta counts as zero, so the clock never runs backwards.
    time_ += std::max(GetTime().deltaTime, 0.f);
    if (time_ >= duration) playing_ = false;
}

}  // namespace eng
