#pragma once
// Coin and count arithmetic on stored values. The store can hold any integer (an old save,
// a hand-edited file, a grant on top of a grant), so a wallet or an unlock count near the
// limits stays at the limit instead of wrapping round to the other sign.
#include <limits>

namespace game {

constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

constexpr int SaturatingSub(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace game
