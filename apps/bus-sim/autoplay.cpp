#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "apps/autoplay/autoplay.h"
#include "apps/autoplay/bus_trace.h"
#include "apps/bus-sim/modes.h"
#include "apps/bus-sim/run_pictures.h"
#include "engine/core/log.h"
#include "game/shell/game_app.h"
#include "scenario/script_runner.h"
#include "scenario/session.h"

namespace sim {

namespace {

std::optional<int> ParseInt(const std::string& text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

// The game boots as on a device, the menu's own buttons pick the bus, mode, level and
// weather, and the autopilot drives the level to its outcome; every happening is printed.
int RunAutoplay(const RunOptions& options, const AutoplayOptions& autoplay, std::ostream& out) {
    const auto level = ParseInt(autoplay.level);
    const auto bus = ParseInt(autoplay.bus);
    const auto weather = autoplay.weather ? ParseInt(*autoplay.weather) : std::optional<int>(0);
    if (!level || !bus || !weather) {
        out << "autoplay: --level, --bus and --weather take whole numbers\n";
        return 2;
    }
    // A picture that cannot be written is refused before the level is played.
    for (const std::string& file : {autoplay.trace, autoplay.map}) {
        if (file.empty()) continue;
        if (std::ofstream probe(file, std::ios::binary | std::ios::trunc); !probe) {
            out << "autoplay: cannot write " << file << ": " << std::strerror(errno) << "\n";
            return 2;
        }
    }
    Session session(options, out);
    eng::Log::SetEnabled(false);  // the timeline says what happens; the splash does the same
    autoplay::AutoplayOptions choice;
    choice.level = *level;
    choice.bus = *bus;
    choice.weather = *weather;
    // A fresh store gets the progress the choice needs; a player's own store decides itself.
    choice.earlierProgress = options.dataDir.empty();
    autoplay::BusTrace trace(session.Engine());
    const bool pictures = !autoplay.trace.empty() || !autoplay.map.empty();
    if (pictures) choice.onFrame = [&trace] { trace.Sample(); };
    const autoplay::AutoplayResult r =
        autoplay::PlayFromMenu(session.App(), choice, [&](std::string_view line) {
            out << line << "\n";
            // The timeline's stamp goes; the trace has its own time column.
            const std::size_t text = line.find_first_not_of(' ');
            const std::size_t gap = line.find("  ", text);
            trace.Event(gap == std::string_view::npos ? line : line.substr(gap + 2));
        });
    if (std::string failure = session.NewSceneFailure(); !failure.empty()) {
        out.flush();
        std::cerr << "bus-sim: " << failure << "\n";
        return kExitSceneFailed;
    }
    if (r.outcome.rfind("error", 0) == 0) return 2;
    std::string error;
    if (!autoplay.trace.empty()) error = WriteTraceCsv(trace, autoplay.trace);
    if (error.empty() && !autoplay.map.empty()) {
        error = WriteMapSvg(session.Engine(), trace, autoplay.map,
                            "level " + autoplay.level + ", bus " + autoplay.bus + ", weather " +
                                std::to_string(*weather) + ": " + r.outcome);
    }
    if (!error.empty()) {
        out << "autoplay: " << error << "\n";
        return 2;
    }
    out << "outcome " << r.outcome << " after " << r.gameSeconds << " s; coins " << r.coinsBefore
        << " -> " << r.coinsAfter << " (+" << r.coinsAfter - r.coinsBefore << ", level reward "
        << r.levelReward << ")\n";
    return r.completed ? 0 : 1;
}

}  // namespace sim
