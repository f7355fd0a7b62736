#pragma once
// MeshRenderer: draws its object as a primitive `shape` ("box", "sphere", "cylinder",
// "capsule", "plane") in `color` with the shared material named `material`. The renderer's
// own property values (textureOffset of "_MainTex", SetFloat, SetColor) are its own copy
// of the material: they cover the shared material's values for this renderer only.
// GetFloat reads the renderer's value, else the shared material's, else 0.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"

namespace eng {

class Material;

class MeshRenderer : public Component {
  public:
    std::string material;
    Vec2 textureOffset;  // main texture ("_MainTex") offset
    Color color;
    std::string shape = "box";
    std::vector<std::string> floatNames;  // the renderer's own float properties
    std::vector<float> floatValues;       //   (parallel lists, so scene data can set them)

    void SetFloat(std::string_view prop, float v);
    float GetFloat(std::string_view prop) const;
    void SetColor(std::string_view prop, Color c);
    Color GetColor(std::string_view prop) const;                   // "_Color" is `color`
    void SetTextureOffset(std::string_view texture, Vec2 offset);  // "_MainTex" only
    // The shared material named by `material`, made on first use; null when unnamed.
    Material* SharedMaterial() const;

  private:
    std::vector<std::string> colorNames_;
    std::vector<Color> colorValues_;
};

}  // namespace eng
