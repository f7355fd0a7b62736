/*
 * Turns one line into words and writes text back in quoted form. Tokenize finds where each word
 * ends by tracking open quotes, then gives that raw slice to Unquote, which drops the quotes,
 * resolves the escapes and is the place where bad input is rejected. Both must follow the same
 * quote and backslash rules, or a word would be cut at one place and read as if it ended at
 * another.
 */
#include "scenario/tokenizer.h"

namespace sim {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Where the quote that opens a word closes (npos when the word does not start with one).
std::size_t ClosingQuote(std::string_view raw) {
    if (raw.empty() || raw.front() != '"') return std::string_view::npos;
    for (std::size_t k = 1; k < raw.size(); ++k) {
        // Steps over the escaped character, so the \" in "a\"b" is not taken for the closing
        // quote.
        if (raw[k] == '\\') {
            ++k;
        } else if (raw[k] == '"') {
            return k;
        }
    }
    return std::string_view::npos;
}
}  // namespace

std::optional<std::string> Unquote(std::string_view raw, std::string* error) {
    std::string out;
    bool inQuote = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"') {
            inQuote = !inQuote;
            continue;
        }
        // Outside quotes a backslash is an ordinary character and is copied as it stands.
        if (c == '\\' && inQuote) {
            const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
            if (next == '"' || next == '\\' || next == 'n' || next == 't') {
                out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
                ++i;
                continue;
            }
            if (error)
                *error = i + 1 < raw.size() ? "unknown escape \\" + std::string(1, raw[i + 1]) +
                                                  " (only \\\", \\\\, \\n and \\t are escapes)"
                                            : "a backslash ends the line inside a quoted text";
            return std::nullopt;
        }
        out += c;
    }
    if (inQuote) {
        if (error)
            *error = "unclosed quote (a quoted text ends on its own line): " + std::string(raw);
        return std::nullopt;
    }
    return out;
}

TokenizeResult Tokenize(std::string_view line) {
    TokenizeResult result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        const std::size_t start = i;
        bool inQuote = false;
        while (i < line.size() && (inQuote || !IsBlank(line[i]))) {
            if (line[i] == '"') {
                inQuote = !inQuote;
            } else if (line[i] == '\\' && inQuote && i + 1 < line.size()) {
                ++i;  // the escaped character never closes the quote
            }
            ++i;
        }
        Word w;
        w.raw = std::string(line.substr(start, i - start));
        std::string error;
        auto text = Unquote(w.raw, &error);
        // One bad word fails the whole line: the words read so far are dropped, so a caller gets
        // either every word or an error.
        if (!text) {
            result.error = error;
            result.words.clear();
            return result;
        }
        w.text = std::move(*text);
        // For "a"b the quote closes at index 2 while the last index is 3, so the word is not
        // quoted; without an opening quote, npos never matches. raw holds at least one character
        // here, so the subtraction cannot wrap.
        w.quoted = ClosingQuote(w.raw) == w.raw.size() - 1;
        result.words.push_back(std::move(w));
    }
    return result;
}

std::string QuoteIfNeeded(std::string_view text) {
    bool needs = text.empty();
    for (char c : text) {
        if (IsBlank(c) || c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            needs = true;
    }
    return needs ? Quote(text) : std::string(text);
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '"' || c == '\\') {
            out += c;
        } else {
            out += Printable(std::string_view(&c, 1));
        }
    }
    return out + "\"";
}

std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so that bytes of 0x80 and above, as in UTF-8 text, do not count as below 0x20
        // where char is signed.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // 0x1b gives 1 and then 11, which is written \x1b.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace sim
