/*
 * Renders a Value as readable text or reads it as a double, in both cases by the alternative it
 * currently holds.
 */
#include "engine/core/reflect/value.h"

#include <cstdio>

namespace eng {

namespace {
std::string Num(float f) {
    // Six significant digits: 0.1f gives 0.1, while 16777216 gives 1.67772e+07, so distinct floats
    // can share one text.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}
}  // namespace

std::string ToString(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return Num(f); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        // The quotes keep the text "1" apart from the number 1.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(Vec2 p) const { return "(" + Num(p.x) + ", " + Num(p.y) + ")"; }
        std::string operator()(Vec3 p) const {
            return "(" + Num(p.x) + ", " + Num(p.y) + ", " + Num(p.z) + ")";
        }
        std::string operator()(Color c) const {
            return "rgba(" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ", " + Num(c.a) + ")";
        }
        std::string operator()(const CallbackArg& c) const { return "callback " + c.name; }
        std::string operator()(const ObjectArg& o) const { return o.object ? "an object" : "none"; }
    };
    return std::visit(Visitor{}, v);
}

// A bool counts as 1 or 0; text is not parsed, so "3" returns false. On false, out keeps its old
// value.
bool AsNumber(const Value& v, double& out) {
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    if (auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
    return false;
}

}  // namespace eng
