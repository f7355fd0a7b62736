#pragma once
// `bus-sim run FILE...`: each file from a fresh game and store. Exit status: 0 when every
// expectation held, 1 when one failed, 2 when a script was wrong (FILE:LINE: message), 3
// when a scene of the game did not load.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "scenario/session.h"

namespace sim {

inline constexpr int kExitSceneFailed = 3;

struct FileResult {
    int passed = 0;
    int failed = 0;
    bool scriptError = false;
    bool sceneFailed = false;
};

// What a host app does around a file's session (the desktop app draws and captures): either
// may be empty.
struct SessionHooks {
    std::function<void(Session&)> started;   // before the first command
    std::function<void(Session&)> finished;  // after the last command, before the game ends
};

FileResult RunFile(const std::filesystem::path& file, const RunOptions& options, std::ostream& out,
                   const SessionHooks& hooks = {});
// Runs the files in order and prints the closing `N passed, M failed`; returns the exit status.
int RunFiles(const std::vector<std::filesystem::path>& files, const RunOptions& options,
             std::ostream& out);

// Reads one line of a script or of the prompt, refusing a line longer than kMaxLineBytes
// before holding more of it (the rest of that line is skipped).
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
enum class LineRead { Line, End, TooLong };
LineRead ReadLine(std::istream& in, std::string& text);

// A line into a command (the tokenizer's error as a ScriptError). Empty words for blank
// lines and comments.
Command ReadCommand(int line, std::string_view text);

}  // namespace sim
