#pragma once
// NightObjctsManGE: night lights and glowing buildings. Switched on it lights them for the
// night (or dims them under water); switched off it leaves everything dark.
#include <string>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace game {

class NightObjctsManGE : public eng::Component {
  public:
    static constexpr const char* kEmission = "_EmissionIntensity";

    std::vector<eng::Ref<eng::SceneObject>> LightEmited;
    // Shared materials (by name) whose emission lights every building that uses them.
    std::vector<std::string> BuildingsMaterilsEmission;
    bool IsNightMode = false;
    bool IsUnderWaterMode = false;

    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void SetLights(bool on);
    void SetEmission(float intensity);
};

}  // namespace game
