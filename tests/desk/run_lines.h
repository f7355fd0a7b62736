#pragma once
// Scenario lines run on a session as a script runs them, for the window tests.
#include <sstream>
#include <string>

#include "scenario/commands.h"
#include "scenario/script_runner.h"
#include "scenario/session.h"

namespace desk_test {

inline void RunLines(sim::Session& session, const std::string& script) {
    std::istringstream in(script);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        sim::Command c = sim::ReadCommand(++n, line);
        if (!c.words.empty()) sim::Execute(session, c);
    }
}

}  // namespace desk_test
