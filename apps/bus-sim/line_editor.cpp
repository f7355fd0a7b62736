#include "apps/bus-sim/line_editor.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#ifdef BUS_HAVE_LIBEDIT
#include <editline/readline.h>
#endif

namespace sim {

#ifdef BUS_HAVE_LIBEDIT
namespace {

// libedit calls back through plain functions: the editor of the prompt being read.
LineEditor::Completer* activeCompleter = nullptr;
std::vector<std::string> candidates;

// Called repeatedly for one completion: state 0 starts a new round, and null ends it. Each string
// is a malloc'd copy because the library frees it.
char* NextCandidate(const char*, int state) {
    static std::size_t next = 0;
    if (state == 0) next = 0;
    if (next >= candidates.size()) return nullptr;
    return ::strdup(candidates[next++].c_str());
}

char** Complete(const char* text, int start, int) {
    rl_attempted_completion_over = 1;  // no file names
    if (!activeCompleter) return nullptr;
    candidates = (*activeCompleter)(rl_line_buffer, static_cast<std::size_t>(start));
    if (candidates.empty()) return nullptr;
    // A path that goes on ("PATH/", an object with children) wants its next step, not a blank.
    rl_completion_append_character =
        candidates.size() == 1 && candidates[0].ends_with('/') ? '\0' : ' ';
    return rl_completion_matches(text, NextCandidate);
}

// Ctrl-C at the prompt cancels the line being typed instead of ending the shell.
volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) {
    interrupted = 1;
}

}  // namespace
#endif

LineEditor::LineEditor(std::istream& in, std::ostream& out, Completer completer)
    : in_(in), out_(out), completer_(std::move(completer)) {
#ifdef BUS_HAVE_LIBEDIT
    editing_ = &in == &std::cin && ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
    if (editing_) {
        rl_readline_name = const_cast<char*>("bus-sim");
        // Paths hold '/', '@', '%', '.', ':' and brackets: only blanks end a word.
        rl_basic_word_break_characters = " \t";
        rl_completer_word_break_characters = const_cast<char*>(" \t");
        rl_attempted_completion_function = Complete;
        activeCompleter = &completer_;
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no restart: the read returns and the line is dropped
        ::sigaction(SIGINT, &action, &previousInterrupt_);
    }
#endif
}

LineEditor::~LineEditor() {
#ifdef BUS_HAVE_LIBEDIT
    if (editing_) {
        rl_attempted_completion_function = nullptr;
        activeCompleter = nullptr;
        candidates.clear();
        ::sigaction(SIGINT, &previousInterrupt_, nullptr);
    }
#endif
}

std::optional<std::string> LineEditor::Read(const std::string& prompt) {
#ifdef BUS_HAVE_LIBEDIT
    if (editing_) {
        out_.flush();
        for (;;) {
            interrupted = 0;
            char* raw = ::readline(prompt.c_str());
            if (interrupted) {
                // The half-typed line is dropped; a fresh prompt follows.
                std::free(raw);
                out_ << "^C\n" << std::flush;
                continue;
            }
            if (!raw) return std::nullopt;
            std::string line(raw);
            std::free(raw);
            if (line.find_first_not_of(" \t") != std::string::npos) ::add_history(line.c_str());
            return line;
        }
    }
#endif
    out_ << prompt << std::flush;
    std::string line;
    if (!std::getline(in_, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Keeps the order of `names`; an empty prefix matches all of them.
std::vector<std::string> LineEditor::Matching(const std::vector<std::string>& names,
                                              std::string_view prefix) {
    std::vector<std::string> out;
    for (const std::string& n : names) {
        if (std::string_view(n).starts_with(prefix)) out.push_back(n);
    }
    return out;
}

}  // namespace sim
