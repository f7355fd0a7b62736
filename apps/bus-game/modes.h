#pragma once
// The two ways bus-game runs. Each returns the process's exit status.
#include <filesystem>
#include <optional>

#include "scenario/session.h"

namespace desk {

struct DeskOptions {
    sim::RunOptions run;
    int width = 1280, height = 720;
    std::filesystem::path script;
    std::filesystem::path screenshot;
    std::optional<double> at;  // real seconds into the script
    bool watch = false;        // show the script's frames in a window, in real time
};

// A person plays in a window: the real-time loop around the engine's fixed step.
int RunPlay(const DeskOptions& options);
// A scenario in the window: the same commands and exit status as `bus-sim run`, with the
// frame at `at` (or the last one) written as a PNG.
int RunScript(const DeskOptions& options);

}  // namespace desk
