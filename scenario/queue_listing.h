#pragma once
// The analytics events waiting in an installation's queue, as `bus-sim queue` lists them.
#include <ostream>

#include "scenario/session.h"

namespace sim {

int RunQueue(const RunOptions& options, std::ostream& out);

}  // namespace sim
