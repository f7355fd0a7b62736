#include "game/gameplay/timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/ui/text_label.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gp_manager.h"

namespace game {

eng::PerEngine<eng::Ref<Timer>> Timer::Instance;
eng::PerEngine<bool> Timer::TimeTicking{false};

void Timer::OnFirstFrame() {
    Instance = this;
    TimeTicking = true;
}

void Timer::OnFrame() {
    if (totalTimeSec > 0 && TimeTicking) {
        totalTimeSec -= GetTime().deltaTime;
        if (TimeText) TimeText->text = ClockText(totalTimeSec);
    }
    if (totalTimeSec <= 0 && !TimeOver) {
        TimeOver = true;
        if (TimeText) TimeText->text = "Time Over";
        if (GameManager* gm = GameManager::_Instance.Get(); gm && gm->Controls_Canvas)
            gm->Controls_Canvas->SwitchOn(false);
        if (GP_Manager* gp = GP_Manager::_Instance.Get())
            gp->Faild();
        else
            eng::Log::Error("Timer: time over, but the scene has no GP_Manager to fail the level");
        eng::Log::Info("timeover");
    }
}

// For example, 125.4 s gives 2 minutes and a rest of 5.4, shown as "2:05".
std::string Timer::ClockText(float seconds) {
    // Both parts are rounded half away from zero, as the clock has always shown them; so
    // 59.6 s still reads "0:60".
    const double minutes = std::floor(seconds / 60.0);
    const double rest = std::fmod(static_cast<double>(seconds), 60.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", std::lround(minutes), std::lround(rest));
    return text;
}

}  // namespace game
