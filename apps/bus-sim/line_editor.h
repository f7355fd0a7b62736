#pragma once
// LineEditor: the shell's prompt. On a terminal it edits lines with libedit (history, and
// completion of the word under the cursor from a completer the shell gives); on a pipe or
// file it reads plain lines, so scripted sessions see exactly what they send. On the
// terminal Ctrl-C drops the line being typed and Ctrl-D at an empty prompt ends the input.
#include <csignal>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class LineEditor {
  public:
    // Candidates for the word that starts at `start` in `line` (the word is line[start..]).
    using Completer =
        std::function<std::vector<std::string>(std::string_view line, std::size_t start)>;

    // Edits on the terminal only when `in` is std::cin and standard input is one.
    LineEditor(std::istream& in, std::ostream& out, Completer completer);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // The next line without its newline; nullopt at the end of input.
    std::optional<std::string> Read(const std::string& prompt);
    bool Editing() const { return editing_; }

    // Candidates from `names` that start with `prefix`, for completers.
    static std::vector<std::string> Matching(const std::vector<std::string>& names,
                                             std::string_view prefix);

  private:
    std::istream& in_;
    std::ostream& out_;
    Completer completer_;
    bool editing_ = false;
    struct sigaction previousInterrupt_ {};
};

}  // namespace sim
