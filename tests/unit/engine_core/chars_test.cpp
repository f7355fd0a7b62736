// The portable number text must match the standard library's wherever the latter exists:
// the web build prints with it, and its output is compared with the native build's.
#include "engine/core/chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// The reference text: the shortest digits that read back as the same float. to_chars writes no
// terminating zero, so the string is cut at the returned pointer.
std::string StdText(float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

TEST(Chars, FloatTextMatchesToChars) {
    // Picks the edges: both zeros, whose texts differ by the sign, the largest float, the smallest
    // normal and subnormal ones, 2^24, above which not every whole number fits a float, and sizes
    // around the switch between plain and exponent notation.
    const float table[] = {0.f,
                           -0.f,
                           1.f,
                           -1.f,
                           0.1f,
                           0.01f,
                           100.f,
                           1e6f,
                           1e7f,
                           123456.f,
                           1234567.f,
                           0.5f,
                           1.5e-5f,
                           3.4028235e38f,
                           1.17549435e-38f,
                           1e-45f,
                           16777216.f,
                           123456789.f,
                           1e10f,
                           2.5e11f,
                           9.999999e8f,
                           42.42f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float v : table) EXPECT_EQ(eng::PortableFloatText(v), StdText(v)) << v;
    EXPECT_EQ(eng::PortableFloatText(std::numeric_limits<float>::quiet_NaN()), "nan");

    // Random bit patterns cover every exponent; whole numbers and short decimals cover the
    // values a game prints.
    std::mt19937 rng(7);
    // The fixed seed gives the same 200000 patterns on every run, so a failure can be repeated.
    // The message prints the raw bits, which identify the float exactly.
    for (int i = 0; i < 200000; ++i) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // Only a NaN differs from itself. Random ones come with varying signs and payloads, so NaN
        // is checked once above against a fixed text.
        if (v != v) continue;
        ASSERT_EQ(eng::PortableFloatText(v), StdText(v)) << std::bit_cast<std::uint32_t>(v);
    }
    // Covers -200.00 to 200.00 in steps of 0.01.
    for (int i = -20000; i <= 20000; ++i) {
        const float v = static_cast<float>(i) / 100.f;
        ASSERT_EQ(eng::PortableFloatText(v), StdText(v)) << i;
    }
}

// The text must be a number from its first character to its last: fractions and exponents are
// fine, but spaces at either end, a leading plus, hex and an unfinished exponent are refused.
TEST(Chars, ParseDoubleReadsWholeNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1.5", true, 1.5}, {"-2e3", true, -2000}, {".25", true, 0.25},
                 {"0", true, 0},     {"", false, 0},        {"+1", false, 0},
                 {" 1", false, 0},   {"1 ", false, 0},      {"0x10", false, 0},
                 {"1e", false, 0},   {"-", false, 0},       {"1.2.3", false, 0}};
    for (const Case& c : cases) {
        const std::string s = c.text;
        // No case has the value -99, so finding it afterwards shows that a refused text left the
        // output untouched.
        double portable = -99, native = -99;
        const bool p = eng::PortableParseDouble(s.data(), s.data() + s.size(), portable);
        const bool n = eng::ParseDouble(s.data(), s.data() + s.size(), native);
        EXPECT_EQ(p, c.ok) << s;
        EXPECT_EQ(n, c.ok) << s;
        EXPECT_EQ(portable, c.ok ? c.value : -99) << s;
    }
}

}  // namespace
