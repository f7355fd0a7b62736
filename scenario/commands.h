#pragma once
// The scenario language's commands, by name. Each file adds its group:
//
//   commands.cpp        world and flow: store, boot, load, frames, wait, set, call, crash, ...
//   input_commands.cpp  the player's hands: press, tap, drag, type, enter, leave, collide,
//                       drive, autopilot, device
//   inspect.cpp         print, dump, screen
//   expectations.cpp    expect KIND ...
//   sdk_words.cpp       sdk NETWORK ...
//
// The shell adds help, map, trace and quit of its own (shell.cpp).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/session.h"

namespace sim {

struct CommandInfo {
    std::string_view name;
    std::string_view usage;
    std::function<void(Session&, const Command&)> run;
};

// Runs one command line: echoes it, then runs it. Throws ScriptError.
void Execute(Session& session, const Command& command);
const std::vector<CommandInfo>& AllCommands();
// The kinds `expect` knows, in name order.
std::vector<std::string> ExpectationKinds();

// The groups, gathered by AllCommands.
void AddFlowCommands(std::vector<CommandInfo>& out);
void AddInputCommands(std::vector<CommandInfo>& out);
void AddInspectCommands(std::vector<CommandInfo>& out);
void AddExpectCommand(std::vector<CommandInfo>& out);
void AddSdkCommand(std::vector<CommandInfo>& out);
void AddKeyCommand(std::vector<CommandInfo>& out);
void AddTouchCommands(std::vector<CommandInfo>& out);

}  // namespace sim
