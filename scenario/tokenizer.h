#pragma once
// Splits one scenario line into words. Words are separated by blanks; double quotes hold
// blanks, with \" and \\ as the only escapes. A quote may sit inside a word
// (@GameManager.Levels[3]/"Pick Arrow"), so each word keeps its raw form for the path and
// value readers beside its plain text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct Word {
    std::string raw;      // as written, quotes and escapes included
    std::string text;     // quotes removed, escapes resolved
    bool quoted = false;  // the whole word was one quoted text
};

struct TokenizeResult {
    std::vector<Word> words;
    std::string error;  // empty when the line is well formed
};

TokenizeResult Tokenize(std::string_view line);

// Resolves quotes and escapes in a raw piece of a word; nullopt when a quote is unclosed
// or an escape is unknown (error says which).
std::optional<std::string> Unquote(std::string_view raw, std::string* error = nullptr);

// Writes a text as a quoted word, escaping quotes, backslashes and control bytes.
std::string Quote(std::string_view text);
// The text with control bytes escaped (\n, \t, \xNN), for echoes and messages.
std::string Printable(std::string_view text);
// Quotes a text when it needs it, so echoed names read back the same.
std::string QuoteIfNeeded(std::string_view text);

}  // namespace sim
