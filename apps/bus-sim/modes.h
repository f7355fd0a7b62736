#pragma once
// The runner's modes besides `run` (script_runner.h). Each returns the exit status.
#include <optional>
#include <ostream>
#include <string>

#include "scenario/queue_listing.h"
#include "scenario/session.h"

namespace sim {

// `boot [--seconds S]`: boots from build position 0 and prints the timeline.
int RunBoot(const RunOptions& options, double seconds, std::ostream& out);

struct AutoplayOptions {
    std::string level;
    std::string bus;
    std::optional<std::string> weather;
    std::string trace;  // --trace FILE.csv: the bus frame by frame
    std::string map;    // --map FILE.svg: the level from above with the bus's track
};
// `autoplay --level L --bus B [--weather W]`.
int RunAutoplay(const RunOptions& options, const AutoplayOptions& autoplay, std::ostream& out);

// `queue`: the analytics events waiting in the data directory's queue (queue_listing.h).

// `shell`: commands typed at a prompt; errors are reported and the session goes on.
int RunShell(const RunOptions& options, std::istream& in, std::ostream& out);

}  // namespace sim
