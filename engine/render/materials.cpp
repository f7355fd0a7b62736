/*
 * Keeps materials by name, each with its own float and color properties. Materials::Get creates a
 * missing material, while Find only looks and returns null. Properties sit in vectors of name and
 * value pairs searched from the front, so setting a name again overwrites its entry, and a getter
 * returns the caller's fallback when the name is absent.
 */
#include "engine/render/materials.h"

namespace eng {
namespace {

// The result points into the vector, so adding another property can leave it dangling.
template <class T>
T* FindIn(std::vector<std::pair<std::string, T>>& list, std::string_view prop) {
    for (auto& [name, value] : list) {
        if (name == prop) return &value;
    }
    return nullptr;
}

template <class T>
const T* FindIn(const std::vector<std::pair<std::string, T>>& list, std::string_view prop) {
    for (const auto& [name, value] : list) {
        if (name == prop) return &value;
    }
    return nullptr;
}

template <class T>
void SetIn(std::vector<std::pair<std::string, T>>& list, std::string_view prop, T v) {
    if (T* slot = FindIn(list, prop)) {
        *slot = v;
    } else {
        list.emplace_back(std::string(prop), v);
    }
}

}  // namespace

void Material::SetFloat(std::string_view prop, float v) {
    SetIn(floats_, prop, v);
}

float Material::GetFloat(std::string_view prop, float fallback) const {
    const float* v = FindIn(floats_, prop);
    return v ? *v : fallback;
}

bool Material::HasFloat(std::string_view prop) const {
    return FindIn(floats_, prop) != nullptr;
}

void Material::SetColor(std::string_view prop, Color c) {
    SetIn(colors_, prop, c);
}

Color Material::GetColor(std::string_view prop, Color fallback) const {
    const Color* c = FindIn(colors_, prop);
    return c ? *c : fallback;
}

Material& Materials::Get(std::string_view name) {
    // Looking up by string_view first means a hit builds no std::string; only a miss pays for the
    // key and the material's name.
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    return byName_.emplace(std::string(name), Material(std::string(name))).first->second;
}

Material* Materials::Find(std::string_view name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const Material* Materials::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace eng
