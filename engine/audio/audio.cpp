/*
 * Keeps the list of sound sources that are switched on and, once per Animate call, advances those
 * that are playing.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/sound_source.h"

namespace eng {

void Audio::Add(SoundSource& s) {
    // SoundSource calls this from both OnEnabled and Play; the flag keeps it from being listed
    // twice.
    if (s.listed_) return;
    s.listed_ = true;
    sources_.push_back(&s);
}

void Audio::Remove(SoundSource& s) {
    if (!s.listed_) return;
    s.listed_ = false;
    std::erase(sources_, &s);
    // Nulled rather than erased, so a source removed while Animate walks pass_ neither shifts the
    // indices nor gets used afterwards.
    std::replace(pass_.begin(), pass_.end(), &s, static_cast<SoundSource*>(nullptr));
}

std::size_t Audio::PlayingCount() const {
    return static_cast<std::size_t>(std::count_if(
        sources_.begin(), sources_.end(), [](const SoundSource* s) { return s->IsPlaying(); }));
}

void Audio::Animate(float gameDt, float realDt) {
    // Snapshot: the observer may start or stop other sources.
    pass_.assign(sources_.begin(), sources_.end());
    for (std::size_t i = 0; i < pass_.size(); ++i) {
        SoundSource* s = pass_[i];
        if (!s || !s->IsPlaying()) continue;
        if (s->ignorePause) {
            s->Advance(realDt);
        } else if (!paused) {
            s->Advance(gameDt);
        }
    }
    pass_.clear();
}

}  // namespace eng
