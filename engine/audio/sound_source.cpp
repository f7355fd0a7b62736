/*
 * Moves a source between stopped, playing and held, and tells the Audio service when its playing
 * state changes. Switching the component on lists it with the service and may start it; Advance
 * then moves the clock until End resets everything. playing_ and paused_ are never both true.
 */
#include "engine/audio/sound_source.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

Audio* SoundSource::Service() const {
    return GetEngine().Find<Audio>();
}

void SoundSource::Play() {
    if (!IsRunning()) {
        Log::Warning("SoundSource on " + GetObject().Path() + " is switched off and cannot play");
        return;
    }
    Audio& audio = GetEngine().Get<Audio>();
    audio.Add(*this);
    time_ = 0;
    paused_ = false;
    playing_ = true;
    audio.Notify(*this, true);
}

void SoundSource::End() {
    // A held source already sent its "not playing" notice from Pause, so ending it must not send a
    // second one.
    const bool wasPlaying = playing_;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    if (wasPlaying) {
        if (Audio* audio = Service()) audio->Notify(*this, false);
    }
}

void SoundSource::Stop() {
    if (playing_ || paused_) End();
}

void SoundSource::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    if (Audio* audio = Service()) audio->Notify(*this, false);
}

void SoundSource::UnPause() {
    if (!paused_ || !IsRunning()) return;
    paused_ = false;
    playing_ = true;
    if (Audio* audio = Service()) audio->Notify(*this, true);
}

void SoundSource::SetClip(std::string_view name, float length) {
    Stop();
    clip.assign(name);
    clipLength = length;
}

void SoundSource::SetClip(const SoundClip& c) {
    SetClip(c.clipName, c.length);
}

float SoundSource::EffectiveVolume() const {
    if (!playing_) return 0;
    const Audio* audio = Service();
    if (!audio) return volume;
    if (audio->paused && !ignorePause) return 0;
    return Clamp01(volume) * Clamp01(audio->volume);
}

void SoundSource::Advance(float dt) {
    // Neither a negative dt nor a negative pitch can move the clock backwards.
    time_ += std::max(dt, 0.f) * std::fabs(pitch);
    const float length = std::max(clipLength, 0.f);
    if (time_ < length) return;
    if (!loop) {
        End();
    } else {
        // Keeps the overshoot so loops stay in time: length 3 and time 3.25 carry on at 0.25. A
        // zero length would make fmod return NaN, so it restarts at 0.
        time_ = length > 0 ? std::fmod(time_, length) : 0;
    }
}

void SoundSource::OnEnabled() {
    GetEngine().Get<Audio>().Add(*this);
    if (playOnAwake) Play();
}

void SoundSource::OnDisabled() {
    Stop();
    if (Audio* audio = Service()) audio->Remove(*this);
}

void SoundSource::OnDestroyed() {
    SoundSource::OnDisabled();
}

}  // namespace eng
