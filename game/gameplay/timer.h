#pragma once
// Timer: the level's countdown clock. It counts game time down while TimeTicking is set and,
// when the time is up, shows "Time Over", hides the driving controls and fails the level,
// once per scene.
#include <string>

#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"

namespace eng {
class TextLabel;
}

namespace game {

class Timer : public eng::Component {
  public:
    static eng::PerEngine<eng::Ref<Timer>> Instance;
    // The clock runs only while this is set; set on the first frame, cleared when the
    // level is completed.
    static eng::PerEngine<bool> TimeTicking;

    // Scene-editor fields.
    float totalTimeSec = 0.f;  // remaining seconds; the scene value is the allowance
    eng::Ref<eng::TextLabel> TimeText;
    bool TimeOver = false;

    void OnFirstFrame() override;
    void OnFrame() override;

    // "m:ss" as the clock shows it: whole minutes, then the seconds rounded.
    static std::string ClockText(float seconds);
};

}  // namespace game
