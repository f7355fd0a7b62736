/*
 * Resolves a renderer's properties in two layers: its own parallel name and value lists first,
 * then the shared material. Setters write only to the renderer, so others using that material are
 * unaffected. Reading can still create the named material, because SharedMaterial goes through
 * Materials::Get.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/materials.h"

namespace eng {
namespace {

std::size_t IndexOf(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return i;
    }
    return names.size();
}

}  // namespace

Material* MeshRenderer::SharedMaterial() const {
    if (material.empty()) return nullptr;
    return &GetEngine().Get<Materials>().Get(material);
}

void MeshRenderer::SetFloat(std::string_view prop, float v) {
    // Scene data can leave the lists uneven: with 3 names and 1 value, this pads the values with
    // zeros to 3, so index i is valid and a push_back lands beside its name.
    floatValues.resize(floatNames.size());
    const std::size_t i = IndexOf(floatNames, prop);
    if (i < floatNames.size()) {
        floatValues[i] = v;
    } else {
        floatNames.emplace_back(prop);
        floatValues.push_back(v);
    }
}

float MeshRenderer::GetFloat(std::string_view prop) const {
    const std::size_t i = IndexOf(floatNames, prop);
    // A name listed without a value reads as 0 and still covers the shared material.
    if (i < floatNames.size()) return i < floatValues.size() ? floatValues[i] : 0.f;
    const Material* shared = SharedMaterial();
    return shared ? shared->GetFloat(prop) : 0.f;
}

void MeshRenderer::SetColor(std::string_view prop, Color c) {
    if (prop == "_Color") {
        color = c;
        return;
    }
    const std::size_t i = IndexOf(colorNames_, prop);
    if (i < colorNames_.size()) {
        colorValues_[i] = c;
    } else {
        colorNames_.emplace_back(prop);
        colorValues_.push_back(c);
    }
}

Color MeshRenderer::GetColor(std::string_view prop) const {
    // The field always answers for "_Color", so the shared material's value is not consulted.
    if (prop == "_Color") return color;
    const std::size_t i = IndexOf(colorNames_, prop);
    if (i < colorNames_.size()) return colorValues_[i];
    const Material* shared = SharedMaterial();
    return shared ? shared->GetColor(prop) : Color{};
}

void MeshRenderer::SetTextureOffset(std::string_view texture, Vec2 offset) {
    if (texture != "_MainTex") {
        Log::Warning("MeshRenderer on " + GetObject().Path() + ": no texture \"" +
                     std::string(texture) + "\"");
        return;
    }
    textureOffset = offset;
}

}  // namespace eng
