#pragma once
// SoundSource: plays one clip. Play() starts it from the beginning (restarting it if it is
// playing); its playing state ends once the clip's length has elapsed at pitch-scaled
// speed, unless it loops. Pause() holds it (not playing) until UnPause(); Stop() ends it.
// Switching the source off stops it; with playOnAwake it plays each time it is switched on.
// Play() on a source that is switched off does nothing but warn. Changing the clip stops
// the source. See audio.h for global volume and pause.
#include <string>
#include <string_view>

#include "engine/core/objects/component.h"

namespace eng {

class Audio;
class SoundClip;

class SoundSource : public Component {
  public:
    std::string clip;
    float clipLength = 1;  // seconds at pitch 1
    float volume = 1, pitch = 1;
    bool loop = false, playOnAwake = false;
    bool ignorePause = false;  // plays on real time, through global pause and time scale 0
    std::string mixerGroup;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    float Time() const { return time_; }  // seconds into the clip
    void SetClip(std::string_view name, float length);
    void SetClip(const SoundClip& c);
    // What the player hears: volume times the global volume, 0 when not playing or held
    // by the global pause.
    float EffectiveVolume() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    friend class Audio;
    void Advance(float dt);
    void End();
    Audio* Service() const;

    bool listed_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
};

}  // namespace eng
