/*
 * Turns the words of a script into engine values, and compares or prints such values. A word is
 * tried as a literal first, and only when that fails is it resolved as a field reference and read
 * from the running engine. Comparison works on the value kinds alone, so it does not matter which
 * of the two ways a value came. Nothing here keeps state between calls, and failures come back as
 * an empty optional or an error text.
 */
#include "apps/bus-sim/values.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "apps/bus-sim/paths.h"

namespace sim {

std::optional<CompareOp> ParseOp(std::string_view w) {
    if (w == "==") return CompareOp::Eq;
    if (w == "!=") return CompareOp::Ne;
    if (w == "<") return CompareOp::Lt;
    if (w == "<=") return CompareOp::Le;
    if (w == ">") return CompareOp::Gt;
    if (w == ">=") return CompareOp::Ge;
    return std::nullopt;
}

std::string_view OpText(CompareOp op) {
    switch (op) {
        case CompareOp::Eq:
            return "==";
        case CompareOp::Ne:
            return "!=";
        case CompareOp::Lt:
            return "<";
        case CompareOp::Le:
            return "<=";
        case CompareOp::Gt:
            return ">";
        case CompareOp::Ge:
            return ">=";
    }
    // Every enumerator returns above, so this is reached only by a value cast from outside the
    // enum.
    return "?";
}

// Integers are tried before decimals, so "5" gives an int and "5.0" a float. An integer too large
// for int fails the first parse and is then read as a decimal.
std::optional<eng::Value> ParseLiteral(std::string_view raw) {
    if (raw.empty()) return std::nullopt;
    if (raw == "true") return eng::Value(true);
    if (raw == "false") return eng::Value(false);
    const char* begin = raw.data();
    const char* end = raw.data() + raw.size();
    // std::from_chars does not accept a leading plus, so it is stepped over here.
    const char* digits = raw.front() == '+' ? begin + 1 : begin;
    int i = 0;
    // Requiring p == end makes the whole word count: "1.5" stops at the point after reading 1, and
    // so goes on to the decimal parse.
    if (auto [p, ec] = std::from_chars(digits, end, i); ec == std::errc() && p == end)
        return eng::Value(i);
    // Decimals: digits with one point, an optional sign and exponent; no inf or nan.
    bool digit = false;
    // std::from_chars for a double would itself accept "inf" and "nan", so other letters are
    // turned away before it runs.
    for (const char* p = digits; p != end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '.' && c != '-' && c != 'e' && c != 'E' && c != '+') {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    double d = 0;
    if (auto [p, ec] = std::from_chars(digits, end, d); ec == std::errc() && p == end)
        return eng::Value(static_cast<float>(d));
    return std::nullopt;
}

std::optional<eng::Value> ParseLiteral(const Word& word) {
    // Quoting decides first, so a quoted 5 or true stays a text and is never read as a number or
    // boolean.
    if (word.quoted) return eng::Value(word.text);
    if (word.raw.find('"') != std::string::npos) return std::nullopt;
    return ParseLiteral(std::string_view(word.raw));
}

ValueResult EvaluateValue(eng::Engine& engine, const Word& word) {
    ValueResult out;
    if (auto lit = ParseLiteral(word)) {
        out.value = std::move(*lit);
        return out;
    }
    if (!LooksLikeFieldRef(word.raw)) {
        out.error = "not a value: " + word.raw +
                    " (a number, a quoted text, true, false or a field reference)";
        return out;
    }
    ResolvedField f = ResolveField(engine, word.raw);
    if (!f.target) {
        out.error = f.error;
        return out;
    }
    eng::Value v;
    // On failure the reader is handed out.error to fill, and value stays empty, which is how
    // callers tell failure from success.
    if (!ReadField(*f.target, v, &out.error)) return out;
    out.value = std::move(v);
    return out;
}

namespace {

bool IsNumber(const eng::Value& v) {
    return std::holds_alternative<int>(v) || std::holds_alternative<float>(v);
}

template <class T>
bool Order(const T& a, CompareOp op, const T& b) {
    // Built from == and < alone, so T needs no other operators. Texts therefore order character by
    // character: "10" is less than "9".
    switch (op) {
        case CompareOp::Eq:
            return a == b;
        case CompareOp::Ne:
            return !(a == b);
        case CompareOp::Lt:
            return a < b;
        case CompareOp::Le:
            return a < b || a == b;
        case CompareOp::Gt:
            return b < a;
        case CompareOp::Ge:
            return b < a || a == b;
    }
    return false;
}

}  // namespace

std::optional<bool> Compare(const eng::Value& a, CompareOp op, const eng::Value& b) {
    if (IsNumber(a) && IsNumber(b)) {
        if (std::holds_alternative<int>(a) && std::holds_alternative<int>(b))
            return Order(std::get<int>(a), op, std::get<int>(b));
        double x = 0, y = 0;
        eng::AsNumber(a, x);
        eng::AsNumber(b, y);
        // Within the tolerance two decimals are equal, and so neither is less.
        const bool eq = std::fabs(x - y) <= kTolerance + 1e-9;
        switch (op) {
            case CompareOp::Eq:
                return eq;
            case CompareOp::Ne:
                return !eq;
            case CompareOp::Lt:
                return !eq && x < y;
            case CompareOp::Le:
                return eq || x < y;
            case CompareOp::Gt:
                return !eq && x > y;
            case CompareOp::Ge:
                return eq || x > y;
        }
    }
    if (std::holds_alternative<std::string>(a) && std::holds_alternative<std::string>(b))
        return Order(std::get<std::string>(a), op, std::get<std::string>(b));
    if (std::holds_alternative<bool>(a) && std::holds_alternative<bool>(b)) {
        if (op == CompareOp::Eq) return std::get<bool>(a) == std::get<bool>(b);
        if (op == CompareOp::Ne) return std::get<bool>(a) != std::get<bool>(b);
        return std::nullopt;
    }
    return std::nullopt;
}

std::string Show(const eng::Value& v) {
    // Quoting keeps the text "5" distinct from the number 5 in results.
    if (auto* s = std::get_if<std::string>(&v)) return Quote(*s);
    return eng::ToString(v);
}

}  // namespace sim
