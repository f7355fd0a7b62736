#pragma once
// Timeline: a readable record of what a running game does, one line per happening with its
// game time — scene loads, objects switched on/off, sounds starting and stopping, analytics
// events, ad requests, preference writes and flushes, log lines and the log's own switch.
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/objects/ref.h"
#include "game/ads/ads_controller.h"

namespace eng {
class Engine;
}

namespace sim {

class Timeline {
  public:
    // Hooks the engine's observers; they are unhooked again on destruction.
    Timeline(eng::Engine& engine, std::ostream& out);
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    void Line(std::string_view text);
    // Lines written so far, so a caller can tell whether a step showed anything.
    std::size_t Lines() const { return lines_; }
    // Told every line's text (without its time), e.g. to mark it on a trace.
    std::function<void(std::string_view)> onLine;
    // A line that reached the platform log (the caller's log sink hands it over).
    void LogLine(eng::LogLevel level, std::string_view text);
    // Call after each frame: notices the log being switched on or off, and the ad facade
    // coming up (it arrives with the first scene).
    void AfterFrame();

  private:
    eng::Engine& engine_;
    std::ostream& out_;
    bool logEnabled_;
    eng::Ref<game::AdsController> ads_;
    std::size_t lines_ = 0;
};

}  // namespace sim
