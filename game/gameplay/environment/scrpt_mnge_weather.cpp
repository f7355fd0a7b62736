/*
 * Copies one sky's editor values into the engine's shared render settings and the assigned sun, so
 * the sky that applied them last wins. Disabling a sky stops only its particles; its lighting
 * stays until another sky overwrites it.
 */
#include "game/gameplay/environment/scrpt_mnge_weather.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace game {

void ScrptMngeWeather::ApplyLighting() {
    if (eng::Light* sun = directionalLight.Get()) {
        sun->intensity = lightIntensity;
        sun->color = lightColor;
    } else {
        eng::Log::Warning("Directional light is not assigned");
    }
    eng::RenderSettings& scene = GetEngine().Get<eng::RenderSettings>();
    scene.ambientLight = ambientLightColor;
    scene.ambientIntensity = ambientIntensity;
    // Every sky states its fog, so a clear sky after a foggy one clears it.
    scene.fog = enableFog;
    if (enableFog) {
        scene.fogColor = fogColor;
        scene.fogMode = eng::kFogLinear;
        scene.fogStart = fogStartDistance;
        scene.fogEnd = fogEndDistance;
    }
}

void ScrptMngeWeather::OnFirstFrame() {
    // Repeats the lighting part of enabling. Each write is a plain assignment, so applying it
    // twice gives the same result as once.
    ApplyLighting();
}

void ScrptMngeWeather::OnEnabled() {
    if (Particles) Particles->SwitchOn(true);
    if (!skyboxMaterial.empty()) {
        GetEngine().Get<eng::RenderSettings>().skyMaterial = skyboxMaterial;
    } else {
        eng::Log::Warning("Skybox material is not assigned");
    }
    ApplyLighting();
}

void ScrptMngeWeather::OnDisabled() {
    if (Particles) Particles->SwitchOn(false);
}

}  // namespace game
