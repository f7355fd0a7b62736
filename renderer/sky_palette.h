#pragma once
// SkyLook: the gradient drawn behind the scene. Scenes name their sky material only
// ("Sky_Day", "Sky_Night", ...), so each known sky has its colours here; an unknown or
// unnamed sky is a soft day gradient. With fog on, the horizon takes the fog colour so far
// objects fade into the sky.
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class RenderSettings;
}

namespace gfx {

struct SkyLook {
    eng::Color zenith, horizon, ground;
};

SkyLook SkyFor(const eng::RenderSettings& settings);
// The colours of a named sky ("Sky_Rain"), or null for an unknown name.
const SkyLook* SkyNamed(std::string_view name);

}  // namespace gfx
