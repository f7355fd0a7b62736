#pragma once
// Materials: shared materials by name, engine.Get<Materials>(). A material is made with
// defaults the first time it is named, so scene data names materials by text
// ("Buildings_Night") and every renderer and script naming it shares its properties: set
// "_EmissionIntensity" on it once and all buildings glow. A renderer's own changes live on
// the renderer (MeshRenderer) and cover the shared values.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Material {
  public:
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    std::string name;
    Color color;
    Vec2 textureOffset;  // of the main texture, "_MainTex"

    void SetFloat(std::string_view prop, float v);
    float GetFloat(std::string_view prop, float fallback = 0) const;
    bool HasFloat(std::string_view prop) const;
    void SetColor(std::string_view prop, Color c);
    Color GetColor(std::string_view prop, Color fallback = {}) const;

  private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
};

class Materials {
  public:
    Material& Get(std::string_view name);  // made on first use
    Material* Find(std::string_view name);
    const Material* Find(std::string_view name) const;
    std::size_t Count() const { return byName_.size(); }

  private:
    std::map<std::string, Material, std::less<>> byName_;  // node-based: references stay valid
};

}  // namespace eng
