#pragma once
// Value: a field or argument value as scene data, bindings and the runner see it.
#include <functional>
#include <string>
#include <variant>

#include "engine/core/math.h"

namespace eng {

class SceneObject;

// A parameterless callback handed to an operation by the runner; scene data never holds one.
struct CallbackArg {
    std::string name;
    std::function<void()> fn;
    bool operator==(const CallbackArg& other) const { return name == other.name; }
};
// An object handed to an operation by the runner (null: none).
struct ObjectArg {
    SceneObject* object = nullptr;
    bool operator==(const ObjectArg&) const = default;
};

using Value = std::variant<std::monostate, int, float, bool, std::string, Vec2, Vec3, Color,
                           CallbackArg, ObjectArg>;

std::string ToString(const Value& v);
// Numeric view of ints, floats and bools; nullopt-like false return for others.
bool AsNumber(const Value& v, double& out);

}  // namespace eng
