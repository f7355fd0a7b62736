#pragma once
// RenderSettings: the scene's look, engine.Get<RenderSettings>(): sky material (by name),
// ambient light and fog. Plain data that a renderer reads each frame; headless runs keep it
// so scripts and tests can check what the game set.
#include <string>

#include "engine/core/math.h"

namespace eng {

inline constexpr int kFogLinear = 1;
inline constexpr int kFogExponential = 2;
inline constexpr int kFogExponentialSquared = 3;

class RenderSettings {
  public:
    std::string skyMaterial;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1};
    float ambientIntensity = 1;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    int fogMode = kFogLinear;          // kFogLinear, kFogExponential or kFogExponentialSquared
    float fogStart = 0, fogEnd = 300;  // linear fog
    float fogDensity = 0.01f;          // exponential fog
};

}  // namespace eng
