#pragma once
// Value: a field or argument value as scene data, bindings and the runner see it.
#include <string>
#include <variant>

#include "engine/core/math.h"

namespace eng {

using Value = std::variant<std::monostate, int, float, bool, std::string, Vec2, Vec3, Color>;

std::string ToString(const Value& v);
// Numeric view of ints, floats and bools; nullopt-like false return for others.
bool AsNumber(const Value& v, double& out);

}  // namespace eng
