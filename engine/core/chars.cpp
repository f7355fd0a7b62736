/*
 * Turns floats into their shortest text and reads whole strings back as doubles. Where the library
 * has the floating-point charconv calls, FloatText and ParseDouble use them; otherwise they hand
 * over to the Portable functions, which build on snprintf, strtof and strtod.
 */
#include "engine/core/chars.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <version>

namespace eng {

std::string PortableFloatText(float value) {
    const bool negative = std::signbit(value);
    const std::string sign = negative ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    // The fewest significant digits that read back as the same float.
    char buf[64];
    // Nine significant digits are enough to tell any two floats apart, so the loop ends with a
    // text that reads back exactly.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    std::string digits;
    const char* p = buf + (negative ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    // p stands on the 'e', so the exponent with its sign starts one character further on.
    const int exponent = std::atoi(p + 1);
    const int n = static_cast<int>(digits.size());

    std::string scientific = sign + digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += tail;

    std::string fixed = sign;
    // Padding the digits with zeros would be wrong for large values: 1073741824 has the shortest
    // digits 10737418, yet must be written as 1073741824, not 1073741800.
    if (exponent >= n - 1) {
        // An integer: written out in full, as printf's fixed style does.
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(value)));
        fixed += buf;
    } else if (exponent >= 0) {
        // 12.5 has digits 125 and exponent 1, so two digits go before the point.
        fixed += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    } else {
        // 0.05 has digit 5 and exponent -2, which puts one zero after the point.
        fixed += "0." + std::string(-exponent - 1, '0') + digits;
    }
    // A tie goes to the fixed form: 10000 stays as it is against 1e+04, while 100000 becomes
    // 1e+05.
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

bool PortableParseDouble(const char* first, const char* last, double& out) {
    if (first == last) return false;
    // from_chars takes no leading '+', whitespace or hexadecimal prefix; strtod would.
    const char c = *first == '-' && last - first > 1 ? first[1] : *first;
    if (!(c == '.' || (c >= '0' && c <= '9') || c == 'i' || c == 'I' || c == 'n' || c == 'N'))
        return false;
    if (last - first > 1 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) return false;
    const std::string text(first, last);
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" ends early and is refused.
    if (end != text.c_str() + text.size()) return false;
    out = d;
    return true;
}

#if defined(__cpp_lib_to_chars)
std::string FloatText(float value) {
    char buffer[48];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

bool ParseDouble(const char* first, const char* last, double& out) {
    // Parsed into a local because from_chars accepts a leading number: "12abc" yields 12 but must
    // leave out untouched.
    double d = 0;
    const auto [p, ec] = std::from_chars(first, last, d);
    if (ec != std::errc() || p != last) return false;
    out = d;
    return true;
}
#else
std::string FloatText(float value) {
    return PortableFloatText(value);
}

bool ParseDouble(const char* first, const char* last, double& out) {
    return PortableParseDouble(first, last, out);
}
#endif

}  // namespace eng
