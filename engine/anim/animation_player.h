#pragma once
// AnimationPlayer: plays one named clip at a time, on game time; a clip's play ends when its
// length has elapsed. Events at times within a clip call bindings.
//
//   Scene data: "clipNames" with their "clipLengths" (seconds; missing: 0), an optional
//   "playAutomatically" clip, and one "AnimationEvent" component per event on the same object
//   ({"clip": "out", "time": 1.2, "onEvent": [bindings]}).
//   Code: eventClips / eventTimes / events (parallel lists), Play(clip), IsPlaying().
//
// Play() starts the clip from 0 (restarting it if it is playing). Each event of the clip
// fires once per play as the clip passes its time (clamped to [0, length]), so an event at
// the clip's length fires as the clip ends, before IsPlaying() turns false. Switching the
// player off stops the clip without firing the rest of its events; switching it on plays
// `playAutomatically` again. Play() of an unknown clip is refused with a warning.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/cue_schedule.h"
#include "engine/core/event.h"
#include "engine/core/objects/ref.h"

namespace eng {

class AnimationEvent : public Component {
  public:
    std::string clip;
    float time = 0;
    Event onEvent;
};

class AnimationPlayer : public AnimatedComponent {
  public:
    struct Clip {
        std::string name;
        float length;
    };
    std::vector<std::string> clipNames;
    std::vector<float> clipLengths;
    std::string playAutomatically;
    std::vector<std::string> eventClips;  // code events: events[i] fires in clip eventClips[i]
    std::vector<float> eventTimes;        //   at eventTimes[i]
    std::vector<Event> events;

    void AddClip(std::string name, float length);
    bool HasClip(std::string_view clip) const;
    float ClipLength(std::string_view clip) const;  // 0 for an unknown clip

    void Play(std::string_view clip);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view clip) const { return playing_ && current_ == clip; }
    const std::string& CurrentClip() const { return current_; }  // the last clip played
    float CurrentTime() const { return time_; }

    // Bindable form (scene bindings pass one text argument).
    void PlayClip(const std::string& clip) { Play(clip); }

    void OnEnabled() override;
    void OnDisabled() override;

  protected:
    void Advance(float gameDt) override;

  private:
    std::string current_;
    float length_ = 0;
    float time_ = 0;
    bool playing_ = false;
    std::uint64_t play_ = 0;
    CueSchedule cues_;
    std::vector<Ref<AnimationEvent>> eventComponents_;
    std::vector<AnimationEvent*> gather_;
};

}  // namespace eng
