#include "apps/bus-sim/modes.h"

namespace sim {

// Needs the gameplay and menu scenes (level choice, bus choice, the level's route); until
// they exist there is nothing to drive.
int RunAutoplay(const RunOptions&, const AutoplayOptions& autoplay, std::ostream& out) {
    out << "autoplay is not available yet: the gameplay and menu scenes it drives (level "
        << autoplay.level << ", bus " << autoplay.bus << ") are not part of this build\n";
    return 2;
}

}  // namespace sim
