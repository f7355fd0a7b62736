#pragma once
// ParticleEffect: a burst or stream of particles. Play() starts it from the beginning; it
// plays for `duration` seconds of game time, or until Stop() when it loops. Switching it
// off stops it; with playOnAwake it plays each time it is switched on. Play() on an effect
// that is switched off does nothing. PlayCount() counts the plays started.
#include <cstdint>

#include "engine/core/objects/component.h"

namespace eng {

class ParticleEffect : public Component {
  public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    std::uint32_t PlayCount() const { return playCount_; }

    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    void OnFrame() override;

  private:
    bool playing_ = false;
    float time_ = 0;
    std::uint32_t playCount_ = 0;
};

}  // namespace eng
