/*
 * Answers a help command from the command table, the help topics and the registered SDK networks.
 * Without an argument ShowHelp lists the commands. `help sdk NETWORK` is rewritten as a script
 * command and run by Execute; other questions go to the topics first, whose text Wrapped breaks
 * into lines, and then to the plain usage lines.
 */
#include "apps/bus-sim/shell_help.h"

#include <string>
#include <string_view>

#include "apps/bus-sim/help_topics.h"
#include "scenario/commands.h"
#include "scenario/sdk_words.h"

namespace sim {

namespace {

void ListCommands(std::ostream& out) {
    out << "commands (one a line, as in a scenario file; help COMMAND explains one):\n";
    for (const CommandInfo& c : AllCommands()) out << "  " << c.usage << "\n";
    // These are the shell's own commands, which the table does not supply.
    out << "  map FILE.svg\n  trace FILE.csv\n  help [COMMAND]\n  quit\n"
        << "expectations: help expect lists them; sdk networks:";
    for (const SdkNetwork& n : SdkNetworks()) out << " " << n.name;
    out << " (help sdk NETWORK lists a network's words)\n";
}

// The text in lines of at most kWidth columns, each after `indent`.
std::string Wrapped(std::string_view text, std::string_view indent) {
    constexpr std::size_t kWidth = 92;
    std::string out, line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(pos, end - pos);
        // The indent counts towards the width. With an indent of 2 and 85 columns filled, a word
        // of 4 makes 2+85+1+4 = 92 and stays, while one of 5 moves to a new line. A word longer
        // than the width gets a line of its own, unbroken.
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > kWidth) {
            out += std::string(indent) + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
        pos = end + 1;
    }
    if (!line.empty()) out += std::string(indent) + line + "\n";
    return out;
}

}  // namespace

void ShowHelp(Session& session, const Command& c, std::ostream& out) {
    if (c.words.size() == 1) return ListCommands(out);
    const std::string& first = c.words[1].raw;
    if (first == "sdk" && c.words.size() > 2) {
        // Turns `help sdk max` into `sdk max help`, keeping the line number for error messages.
        // Words after the network are dropped.
        Command sdk;
        sdk.line = c.line;
        sdk.words = {Word{"sdk", "sdk", false}, c.words[2], Word{"help", "help", false}};
        return Execute(session, sdk);
    }
    std::string asked = first;
    // An expectation kind is looked up as two words, such as "expect sent". For other commands
    // further words are ignored.
    if (first == "expect" && c.words.size() > 2) asked += " " + c.words[2].raw;
    if (const HelpTopic* t = FindHelp(asked)) {
        out << t->syntax << "\n" << Wrapped(t->meaning, "  ");
    } else {
        // A command without a long text still has its usage.
        bool found = false;
        for (const CommandInfo& info : AllCommands()) {
            // The second test fails for "expect KIND", so an unknown kind gets the "no help" line
            // and not the usage of expect.
            if (info.name == first && asked == first) {
                out << info.usage << "\n";
                found = true;
            }
        }
        if (!found) out << "no help for " << asked << "; help lists the commands\n";
        return;
    }
    // Only reached after a topic was printed: the two open-ended topics add the names that exist
    // in this build.
    if (asked == "expect") {
        out << "kinds:";
        for (const std::string& kind : ExpectationKinds()) out << " " << kind;
        out << "\n";
    } else if (asked == "sdk") {
        out << "networks:";
        for (const SdkNetwork& n : SdkNetworks()) out << " " << n.name;
        out << "\n";
    }
}

}  // namespace sim
