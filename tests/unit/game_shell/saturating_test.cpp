/*
 * Runs one table of operand pairs through both SaturatingAdd and SaturatingSub and expects results
 * beyond the int range to stop at its nearest end.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/shell/saturating.h"

namespace game {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Saturating, StopsAtTheLimitsInsteadOfWrapping) {
    struct Case {
        int a, b, sum, difference;
    };
    // For {0, kMin}, 0 - kMin lies one above kMax and must clamp; for {-1, kMin}, the difference
    // is exactly kMax and needs no clamping.
    const Case cases[] = {
        {2, 3, 5, -1},
        {kMax - 5, 10, kMax, kMax - 15},
        {kMax, 1, kMax, kMax - 1},
        {kMin, -1, kMin, kMin + 1},
        {kMin, 1, kMin + 1, kMin},
        {kMax, kMax, kMax, 0},
        {kMin, kMin, kMin, 0},
        {0, kMin, kMin, kMax},
        {-1, kMin, kMin, kMax},
        {kMax, kMin, -1, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
}

}  // namespace
}  // namespace game
