/*
 * Picks the three gradient colours for a sky from a fixed table keyed by material name. SkyNamed
 * reports an unknown name as null, while SkyFor falls back to a default and then applies fog.
 */
#include "renderer/sky_palette.h"

#include "engine/render/render_settings.h"

namespace gfx {

namespace {

struct NamedSky {
    std::string_view name;
    SkyLook look;
};

constexpr NamedSky kSkies[] = {
    {"Sky_Day", {{0.25f, 0.52f, 0.90f, 1}, {0.72f, 0.85f, 0.97f, 1}, {0.42f, 0.46f, 0.40f, 1}}},
    {"Sky_Night", {{0.02f, 0.03f, 0.10f, 1}, {0.10f, 0.12f, 0.24f, 1}, {0.04f, 0.04f, 0.06f, 1}}},
    {"Sky_Desert", {{0.45f, 0.62f, 0.85f, 1}, {0.96f, 0.82f, 0.60f, 1}, {0.70f, 0.56f, 0.38f, 1}}},
    {"Sky_Cloud", {{0.52f, 0.57f, 0.64f, 1}, {0.80f, 0.82f, 0.85f, 1}, {0.45f, 0.46f, 0.45f, 1}}},
    {"Sky_Rain", {{0.27f, 0.30f, 0.36f, 1}, {0.50f, 0.53f, 0.58f, 1}, {0.28f, 0.29f, 0.30f, 1}}},
    {"Sky_Fog", {{0.66f, 0.69f, 0.72f, 1}, {0.83f, 0.84f, 0.85f, 1}, {0.60f, 0.61f, 0.62f, 1}}},
};

constexpr SkyLook kDefault{
    {0.30f, 0.55f, 0.88f, 1}, {0.78f, 0.88f, 0.97f, 1}, {0.45f, 0.48f, 0.44f, 1}};

}  // namespace

// The match is exact and case-sensitive. The pointer leads into the static table, so it stays
// valid and must not be freed.
const SkyLook* SkyNamed(std::string_view name) {
    for (const NamedSky& s : kSkies) {
        if (name == s.name) return &s.look;
    }
    return nullptr;
}

SkyLook SkyFor(const eng::RenderSettings& settings) {
    SkyLook look = kDefault;
    for (const NamedSky& s : kSkies) {
        if (settings.skyMaterial == s.name) look = s.look;
    }
    // Has to follow the table lookup, which overwrites the whole look, horizon included.
    if (settings.fog) look.horizon = settings.fogColor;
    return look;
}

}  // namespace gfx
