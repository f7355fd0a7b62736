#pragma once
// The shell's `help`: the command list, or one command's or expectation kind's syntax and
// meaning (help_topics.h), or an sdk network's words.
#include <ostream>

#include "scenario/session.h"

namespace sim {

void ShowHelp(Session& session, const Command& help, std::ostream& out);

}  // namespace sim
