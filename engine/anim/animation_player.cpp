/*
 * Runs one clip as a clock plus a time-ordered list of event cues. Play builds the cues from the
 * parallel lists and from the AnimationEvent components on the object, and Advance moves the clock
 * and fires those that are due. Play and Stop both change play_, which is how Advance notices that
 * a callback has ended or replaced the play it was stepping.
 */
#include "engine/anim/animation_player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/objects/scene_object.h"

namespace eng {

void AnimationPlayer::AddClip(std::string name, float length) {
    // Lines the lists up first: with 3 names and 1 length, two zeros are added, so the new length
    // lands at index 3 beside its name.
    clipLengths.resize(clipNames.size());
    clipNames.push_back(std::move(name));
    clipLengths.push_back(length);
}

bool AnimationPlayer::HasClip(std::string_view clip) const {
    return std::find(clipNames.begin(), clipNames.end(), clip) != clipNames.end();
}

float AnimationPlayer::ClipLength(std::string_view clip) const {
    for (std::size_t i = 0; i < clipNames.size(); ++i) {
        if (clipNames[i] == clip)
            return i < clipLengths.size() ? std::max(clipLengths[i], 0.f) : 0.f;
    }
    return 0;
}

void AnimationPlayer::Play(std::string_view clip) {
    if (!HasClip(clip)) {
        Log::Warning("AnimationPlayer on " + GetObject().Path() + ": no clip \"" +
                     std::string(clip) + "\"");
        return;
    }
    if (!IsRunning()) return;
    ++play_;
    current_.assign(clip);
    length_ = ClipLength(clip);
    time_ = 0;
    playing_ = true;
    cues_.Clear();
    const std::size_t codeCount = std::min({eventClips.size(), eventTimes.size(), events.size()});
    for (std::size_t i = 0; i < codeCount; ++i) {
        if (eventClips[i] == clip) cues_.Add(Clamp(eventTimes[i], 0, length_), i, false);
    }
    gather_.clear();
    GetObject().GetAll(gather_);
    eventComponents_.clear();
    for (AnimationEvent* e : gather_) {
        if (e->clip != clip) continue;
        // The index is the slot the next line fills, so the cue must be added before the
        // component.
        cues_.Add(Clamp(e->time, 0, length_), eventComponents_.size(), true);
        eventComponents_.emplace_back(e);
    }
    gather_.clear();
}

void AnimationPlayer::Stop() {
    playing_ = false;
    ++play_;
}

void AnimationPlayer::OnEnabled() {
    if (!playAutomatically.empty()) Play(playAutomatically);
}

void AnimationPlayer::OnDisabled() {
    Stop();
}

void AnimationPlayer::Advance(float gameDt) {
    if (!playing_) return;
    time_ = std::min(time_ + std::max(gameDt, 0.f), length_);
    const std::uint64_t play = play_;
    cues_.FireUntil(time_, [&](const CueSchedule::Cue& cue) {
        if (!cue.fromComponent) {
            if (cue.index < events.size()) events[cue.index].Invoke();
        } else if (AnimationEvent* e = eventComponents_[cue.index].Get()) {
            e->onEvent.Invoke();
        }
        return play == play_;
    });
    // An event may have restarted the clip, and that new play must not be switched off here. A
    // clip of length 0 fires its cues and ends on its first step.
    if (play == play_ && time_ >= length_) playing_ = false;
}

}  // namespace eng
