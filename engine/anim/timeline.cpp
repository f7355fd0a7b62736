/*
 * Runs a cut-scene clock that fires signals and reports its end once per play. Play collects the
 * cues, Advance fires them, and End is the one place that raises the stopped notification. A
 * restart through Play while playing raises none.
 */
#include "engine/anim/timeline.h"

#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/objects/scene_object.h"

namespace eng {

void Timeline::OnEnabled() {
    if (playOnAwake) Play();
}

void Timeline::OnDisabled() {
    // The engine going away is not the timeline being switched off: nobody is told.
    if (GetEngine().TearingDown()) {
        // Cleared without End, so neither onStopped nor the stopped listeners run during teardown.
        playing_ = false;
        return;
    }
    if (playing_) End();
}

void Timeline::Play() {
    if (!IsRunning()) return;
    ++play_;
    playing_ = true;
    time_ = 0;
    const float end = std::max(duration, 0.f);
    cues_.Clear();
    const std::size_t codeCount = std::min(signalTimes.size(), signals.size());
    for (std::size_t i = 0; i < codeCount; ++i) cues_.Add(Clamp(signalTimes[i], 0, end), i, false);
    gather_.clear();
    GetObject().GetAll(gather_);
    signalComponents_.clear();
    for (TimelineSignal* s : gather_) {
        cues_.Add(Clamp(s->time, 0, end), signalComponents_.size(), true);
        signalComponents_.emplace_back(s);
    }
    gather_.clear();
}

void Timeline::Stop() {
    if (playing_) End();
}

void Timeline::End() {
    // State changes come before the callbacks, so a listener that calls Stop does not enter End
    // again, and one that calls Play keeps its new play.
    playing_ = false;
    ++play_;
    onStopped.Invoke();
    stopped_.Invoke(*this);
}

void Timeline::Advance(float gameDt) {
    if (!playing_) return;
    const float end = std::max(duration, 0.f);
    time_ = std::min(time_ + std::max(gameDt, 0.f), end);
    const std::uint64_t play = play_;
    cues_.FireUntil(time_, [&](const CueSchedule::Cue& cue) {
        if (!cue.fromComponent) {
            if (cue.index < signals.size()) signals[cue.index].Invoke();
        } else if (TimelineSignal* s = signalComponents_[cue.index].Get()) {
            s->onSignal.Invoke();
        }
        return play == play_;
    });
    // A signal that stopped the timeline has already been through End; the play_ test prevents a
    // second notification.
    if (play == play_ && time_ >= end) End();
}

}  // namespace eng
