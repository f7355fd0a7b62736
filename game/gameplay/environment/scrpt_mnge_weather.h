#pragma once
// ScrptMngeWeather: the lighting set-up of one weather sky. Switching the sky on sets the
// scene's sky, sun, ambient light, fog and weather effect; switching it off stops the effect.
#include <string>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace eng {
class Light;
}

namespace game {

class ScrptMngeWeather : public eng::Component {
  public:
    // Scene-editor fields, in declaration order.
    std::string skyboxMaterial;
    eng::Ref<eng::Light> directionalLight;
    float lightIntensity = 1;
    eng::Color lightColor{1, 1, 1, 1};
    bool enableFog = false;
    eng::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 1000;
    eng::Color ambientLightColor{0.5f, 0.5f, 0.5f, 1};
    float ambientIntensity = 1;
    eng::Ref<eng::SceneObject> Particles;  // rain or another weather effect

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;

    void ApplyLighting();
};

}  // namespace game
