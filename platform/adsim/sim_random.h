#pragma once
// The seeded generator of a simulated network's random mode: splitmix64 seeding a xorshift*
// generator, so a seed replays the same run on every platform and standard library.
#include <cstdint>

namespace plat::adsim {

class SimRandom {
  public:
    explicit SimRandom(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed) {
        state_ = Mix(seed);
        if (state_ == 0) state_ = 0x9E3779B97F4A7C15ull;
    }
    std::uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    bool Chance(double p) { return Unit() < p; }
    std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : Next() % n; }

    static std::uint64_t Mix(std::uint64_t x) {
        x += 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }

  private:
    std::uint64_t state_ = 1;
};

}  // namespace plat::adsim
