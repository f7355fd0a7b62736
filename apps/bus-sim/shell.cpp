#include "apps/bus-sim/modes.h"

#include <iostream>
#include <string>

#include "apps/bus-sim/commands.h"
#include "apps/bus-sim/script_runner.h"
#include "apps/bus-sim/sdk_words.h"

namespace sim {

namespace {

void Help(std::ostream& out) {
    out << "commands (one a line, as in a scenario file):\n";
    for (const CommandInfo& c : AllCommands()) out << "  " << c.usage << "\n";
    out << "sdk networks:";
    for (const SdkNetwork& n : SdkNetworks()) out << " " << n.name;
    out << "\nhelp shows this, quit or end of input leaves\n";
}

}  // namespace

int RunShell(const RunOptions& options, std::istream& in, std::ostream& out) {
    Session session(options, out);
    session.echo = false;
    out << "bus-sim shell: a fresh game; boot starts it. help lists the commands.\n";
    std::string text;
    int line = 0;
    while (true) {
        out << "> " << std::flush;
        const LineRead read = ReadLine(in, text);
        if (read == LineRead::End) break;
        ++line;
        if (read == LineRead::TooLong) {
            out << "shell:" << line << ": the line is longer than " << kMaxLineBytes << " bytes\n";
            continue;
        }
        if (text == "quit" || text == "exit") break;
        if (text == "help") {
            Help(out);
            continue;
        }
        try {
            Command c = ReadCommand(line, text);
            if (!c.words.empty()) Execute(session, c);
            if (std::string failure = session.NewSceneFailure(); !failure.empty())
                out << "shell:" << line << ": " << failure << "\n";
        } catch (const ScriptError& e) {
            out << "shell:" << line << ": " << e.what() << "\n";
        } catch (const std::exception& e) {
            out << "shell:" << line << ": the runner failed: " << e.what() << "\n";
        }
    }
    out << "\n" << session.Passed() << " passed, " << session.Failed() << " failed\n";
    return 0;
}

}  // namespace sim
