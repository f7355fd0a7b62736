#pragma once
// The two clocks. Game time is scaled by timeScale (0 freezes it); real time is not.
#include <cstdint>

namespace eng {

struct Time {
    float timeScale = 1.f;
    double gameTime = 0;  // seconds of scaled time since the engine started
    double realTime = 0;  // seconds of unscaled time since the engine started
    float deltaTime = 0;  // this frame's game step
    float realDeltaTime = 0;
    std::uint64_t frameCount = 0;
    float fixedDeltaTime = 1.f / 60.f;
    // A hitching frame hands physics at most this much (avoids the spiral of death).
    float maxDeltaTime = 1.f / 3.f;
};

}  // namespace eng
