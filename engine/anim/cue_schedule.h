#pragma once
// CueSchedule: timed cues of one play-through (timeline signals, clip events), each fired
// once as the playhead passes its time, earliest first. Built when a play starts; firing
// allocates nothing.
#include <cstddef>
#include <vector>

namespace eng {

class CueSchedule {
  public:
    struct Cue {
        float time = 0;
        std::size_t index = 0;  // the owner's own numbering
        bool fromComponent = false;
    };

    void Clear() {
        cues_.clear();
        next_ = 0;
    }
    void Add(float time, std::size_t index, bool fromComponent) {
        Cue cue{time, index, fromComponent};
        // Insertion keeps equal times in the order added; cue lists are short.
        std::size_t at = cues_.size();
        while (at > 0 && cues_[at - 1].time > time) --at;
        cues_.insert(cues_.begin() + static_cast<std::ptrdiff_t>(at), cue);
    }
    // Fires every cue not yet fired whose time is at or before `now`. `fire(cue)` returns
    // false when the play it belonged to has been restarted or ended; firing stops there.
    template <class Fire>
    void FireUntil(float now, Fire&& fire) {
        while (next_ < cues_.size() && cues_[next_].time <= now) {
            const Cue cue = cues_[next_++];
            if (!fire(cue)) return;
        }
    }
    std::size_t Size() const { return cues_.size(); }
    std::size_t Fired() const { return next_; }

  private:
    std::vector<Cue> cues_;
    std::size_t next_ = 0;
};

}  // namespace eng
