#pragma once
// Audio: the sound service, engine.Get<Audio>(). Holds the global volume and the global
// pause, and advances every sound source in the animation phase.
//
// Sources advance on game time scaled by their pitch, so a frozen game (time scale 0) or
// `paused` holds them where they are; a source with `ignorePause` advances on real time and
// plays through both. A paused source still reports IsPlaying(): the pause is the
// listener's, not the source's. `observer`, when set, hears every source start and stop
// (the runner prints them).
#include <functional>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

class SoundSource;

class Audio : public EngineSystem {
  public:
    explicit Audio(Engine&) {}

    float volume = 1;     // global, 0..1
    bool paused = false;  // global pause
    std::function<void(const SoundSource&, bool playing)> observer;

    void Animate(float gameDt, float realDt) override;
    // Sources on active objects, in the order they were switched on.
    const std::vector<SoundSource*>& Sources() const { return sources_; }
    std::size_t PlayingCount() const;

  private:
    friend class SoundSource;
    void Add(SoundSource& s);
    void Remove(SoundSource& s);
    void Notify(const SoundSource& s, bool playing) const {
        if (observer) observer(s, playing);
    }

    std::vector<SoundSource*> sources_;
    std::vector<SoundSource*> pass_;
};

}  // namespace eng
