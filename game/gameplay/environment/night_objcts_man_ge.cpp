/*
 * Applies one light state and one emission level when enabled, and clears both when disabled. The
 * mode flags are read only in OnEnabled, so a later change waits for the next enabling.
 */
#include "game/gameplay/environment/night_objcts_man_ge.h"

#include "engine/core/engine.h"
#include "engine/render/materials.h"

namespace game {

void NightObjctsManGE::SetLights(bool on) {
    for (const auto& light : LightEmited) {
        if (light) light->SwitchOn(on);
    }
}

void NightObjctsManGE::SetEmission(float intensity) {
    eng::Materials& materials = GetEngine().Get<eng::Materials>();
    for (const std::string& name : BuildingsMaterilsEmission) {
        if (!name.empty()) materials.Get(name).SetFloat(kEmission, intensity);
    }
}

void NightObjctsManGE::OnEnabled() {
    // Night wins when both flags are set: emission is 1, not 0.75.
    if (IsNightMode) {
        SetLights(true);
        SetEmission(1.f);
    } else {
        SetLights(false);
        SetEmission(IsUnderWaterMode ? 0.75f : 0.f);
    }
}

void NightObjctsManGE::OnDisabled() {
    SetLights(false);
    SetEmission(0.f);
}

}  // namespace game
