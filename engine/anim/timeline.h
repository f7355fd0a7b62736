#pragma once
// Timeline: a cut-scene clock of `duration` seconds of game time, with signals at times.
//
//   Scene data: a "Timeline" component, plus one "TimelineSignal" component per signal on
//   the same object ({"time": 4.5, "onSignal": [bindings]}); keeping signals off the child
//   list leaves the object's children as the scene author arranged them.
//   Code: timeline.signalTimes / timeline.signals (parallel lists), onStopped.AddListener,
//   or AddStoppedListener for a listener that is told which timeline stopped.
//
// With playOnAwake it plays each time it is switched on. Play() (re)starts from 0. Every
// signal fires once per play, when the clock passes its time (times are clamped to
// [0, duration]); several due in one frame fire earliest first. The stopped notification
// (onStopped, then the stopped listeners) is raised when the clock reaches the end, when
// Stop() is called while playing, and when the object or component is switched off while
// playing. The timeline is no longer playing when its listeners run, so they may switch
// it off or play it again. Play() on a timeline that is switched off does nothing.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/cue_schedule.h"
#include "engine/anim/listener_list.h"
#include "engine/core/event.h"
#include "engine/core/objects/ref.h"

namespace eng {

class TimelineSignal : public Component {
  public:
    float time = 0;
    Event onSignal;
};

class Timeline : public AnimatedComponent {
  public:
    float duration = 1;
    bool playOnAwake = true;
    std::vector<float> signalTimes;  // code signals: signals[i] fires at signalTimes[i]
    std::vector<Event> signals;
    Event onStopped;

    ListenerId AddStoppedListener(std::function<void(Timeline&)> fn) {
        return stopped_.Add(std::move(fn));
    }
    void RemoveStoppedListener(ListenerId id) { stopped_.Remove(id); }

    void Play();
    void Stop();
    bool Playing() const { return playing_; }
    float CurrentTime() const { return time_; }

    void OnEnabled() override;
    void OnDisabled() override;

  protected:
    void Advance(float gameDt) override;

  private:
    void End();  // stops and raises the stopped notification

    ListenerList<Timeline&> stopped_;
    CueSchedule cues_;
    std::vector<Ref<TimelineSignal>> signalComponents_;
    std::vector<TimelineSignal*> gather_;
    bool playing_ = false;
    float time_ = 0;
    std::uint64_t play_ = 0;  // changes whenever a play starts or ends
};

}  // namespace eng
