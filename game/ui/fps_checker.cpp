#include "game/ui/fps_checker.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/text_label.h"

namespace game {

void FpsChecker::OnFirstFrame() {
    timeleft = updateInterval;
}

void FpsChecker::OnFrame() {
    const eng::Time& t = GetTime();
    const float dt = t.deltaTime;
    // A zero game step would divide by zero and freeze the countdown.
    timeleft -= dt > 0 ? dt : t.realDeltaTime;
    accum += dt > 0 ? t.timeScale / dt : 0.f;
    ++frames;
    if (timeleft > 0) return;
    fps = accum / static_cast<float>(frames);
    if (fpsText) {
        char text[24];
        std::snprintf(text, sizeof text, "Fps %.0f", std::ceil(fps));
        fpsText->text.assign(text);  // reuses the label's storage: no allocation per refresh
    }
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

}  // namespace game
