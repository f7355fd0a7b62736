#include "apps/bus-game/modes.h"

namespace desk {

int RunPlay(const DeskOptions&) {
    return 2;
}

}  // namespace desk
