#pragma once
// Readable names for parameterised test cases: GoogleTest takes letters, digits and '_'.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace test_names {

// 30 -> "30", -5000 -> "Minus5000", 0.5 -> "0_5".
inline std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v < 0 ? -v : v);
    std::string out = v < 0 ? "Minus" : "";
    for (const char* c = text; *c; ++c) out += (*c == '.' || *c == '+' || *c == '-') ? '_' : *c;
    return out;
}

// Any text as a name: what is not a letter or digit becomes '_'.
inline std::string Text(std::string_view text) {
    std::string out;
    for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

}  // namespace test_names
