#pragma once
// FpsChecker: a frame-rate counter. Every `updateInterval` seconds it shows the average of
// time scale / frame step over the frames since the last refresh, rounded up ("Fps 60").
// While the game stands still (time scale 0) the frames count as 0 and the interval runs on
// real time, so the counter shows "Fps 0" instead of freezing on a stale figure.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {
class TextLabel;
}

namespace game {

class FpsChecker : public eng::Component {
  public:
    eng::Ref<eng::TextLabel> fpsText;
    float updateInterval = 0.25f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    float fps = 0;

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace game
