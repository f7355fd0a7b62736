/*
 * Boots a fresh game, advances it by a set number of fixed-step frames and leaves the loop early
 * at a scene failure. Each pass runs the frame, lets the timeline look at the result and only then
 * asks for a failure, so the timeline also sees the failing frame. The exit code is 0 or
 * kExitSceneFailed.
 */
#include "apps/bus-sim/modes.h"

#include <cstdio>
#include <iostream>

#include "apps/bus-sim/timeline.h"
#include "engine/core/engine.h"
#include "game/shell/game_app.h"
#include "scenario/script_runner.h"

namespace sim {

int RunBoot(const RunOptions& options, double seconds, std::ostream& out) {
    const std::uint64_t frames = FrameCount(seconds, options.step);
    // A session gives the fresh game and store; the timeline takes over its log sink.
    Session session(options, out);
    Timeline timeline(session.Engine(), out);
    // The lambda refers to the local timeline, so the sink that SetSink returns is kept to replace
    // it later.
    auto sessionSink = eng::Log::SetSink(
        [&timeline](eng::LogLevel level, std::string_view line) { timeline.LogLine(level, line); });
    char header[96];
    std::snprintf(header, sizeof header, "booting from build position 0 for %g s at %g s a frame",
                  seconds, static_cast<double>(options.step));
    timeline.Line(header);
    session.App().Boot();
    std::string failure;
    for (std::uint64_t i = 0; i < frames && failure.empty(); ++i) {
        session.Frame();
        timeline.AfterFrame();
        failure = session.NewSceneFailure();
    }
    timeline.Line("stopped in scene " + session.Engine().ActiveSceneName());
    eng::Log::SetSink(std::move(sessionSink));  // the game's teardown outlives the timeline
    if (!failure.empty()) {
        out.flush();
        std::cerr << "bus-sim: " << failure << "\n";
        return kExitSceneFailed;
    }
    return 0;
}

}  // namespace sim
