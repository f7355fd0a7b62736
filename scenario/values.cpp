/*
 * Reads words as typed values or objects, compares two of them and prints them for messages. A
 * word passes from ParseLiteral to EvaluateValue, which falls back to reading a field, and
 * EvaluateOperand sits on top and adds objects and none; either Compare then works on the results.
 * A failed read comes back as an error text or nullopt, and nullopt from Compare means that the
 * two sides cannot be compared, which is not the same as false. ParseLiteral and the helpers for
 * vectors and colours in parentheses call each other, with a shorter piece of the word each round.
 */
#include "scenario/values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/chars.h"
#include "engine/core/objects/scene_object.h"
#include "scenario/paths.h"

namespace sim {

std::optional<CompareOp> ParseOp(std::string_view w) {
    if (w == "==") return CompareOp::Eq;
    if (w == "!=") return CompareOp::Ne;
    if (w == "<") return CompareOp::Lt;
    if (w == "<=") return CompareOp::Le;
    if (w == ">") return CompareOp::Gt;
    if (w == ">=") return CompareOp::Ge;
    return std::nullopt;
}

// Inverse of ParseOp; the "?" is reached only by a value outside the enum.
std::string_view OpText(CompareOp op) {
    switch (op) {
        case CompareOp::Eq:
            return "==";
        case CompareOp::Ne:
            return "!=";
        case CompareOp::Lt:
            return "<";
        case CompareOp::Le:
            return "<=";
        case CompareOp::Gt:
            return ">";
        case CompareOp::Ge:
            return ">=";
    }
    return "?";
}

namespace {

std::optional<double> Decimal(std::string_view raw) {
    // Reuses the literal reader, so a component can also be nan, inf or signed; booleans are
    // turned away before AsNumber sees them.
    auto v = ParseLiteral(raw);
    double d = 0;
    if (!v || std::holds_alternative<bool>(*v) || !eng::AsNumber(*v, d)) return std::nullopt;
    return d;
}

// "1,0.5,0" inside a pair of parentheses; `count` numbers exactly.
std::optional<std::vector<float>> Components(std::string_view inner, std::size_t count) {
    std::vector<float> out;
    while (true) {
        const auto comma = inner.find(',');
        // With no comma left, npos makes substr take the whole rest, so the last number is read
        // too. An empty piece, as in "1,,2" or after a trailing comma, is no literal and fails the
        // list.
        auto d = Decimal(inner.substr(0, comma));
        if (!d) return std::nullopt;
        out.push_back(static_cast<float>(*d));
        if (comma == std::string_view::npos) break;
        inner.remove_prefix(comma + 1);
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

std::optional<eng::Value> HexColour(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1 and stays so for six digits: ff8000 gives 1, 128/255 (about 0.502), 0 and
    // 1.
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned byte = 0;
        const char* first = hex.data() + 2 * i;
        // from_chars stops at the first character that is no hex digit, so "1g" succeeds with one
        // digit read; checking p refuses it.
        if (auto [p, ec] = std::from_chars(first, first + 2, byte, 16);
            ec != std::errc() || p != first + 2)
            return std::nullopt;
        channel[i] = static_cast<float>(byte) / 255.f;
    }
    return eng::Value(eng::Color{channel[0], channel[1], channel[2], channel[3]});
}

// rgba(R,G,B,A), rgb(R,G,B), (X,Y), (X,Y,Z) and #RRGGBB[AA]; written without blanks.
std::optional<eng::Value> Compound(std::string_view raw) {
    if (raw.front() == '#') return HexColour(raw.substr(1));
    if (raw.back() != ')') return std::nullopt;
    const auto open = raw.find('(');
    if (open == std::string_view::npos) return std::nullopt;
    const std::string_view head = raw.substr(0, open);
    // rgb(1,0,0) has 10 characters with the parenthesis at index 3, so 5 characters are taken from
    // index 4: 1,0,0.
    const std::string_view inner = raw.substr(open + 1, raw.size() - open - 2);
    if (head == "rgba") {
        if (auto c = Components(inner, 4))
            return eng::Value(eng::Color{(*c)[0], (*c)[1], (*c)[2], (*c)[3]});
    } else if (head == "rgb") {
        if (auto c = Components(inner, 3))
            return eng::Value(eng::Color{(*c)[0], (*c)[1], (*c)[2], 1});
    } else if (head.empty()) {
        if (auto c = Components(inner, 3)) return eng::Value(eng::Vec3{(*c)[0], (*c)[1], (*c)[2]});
        if (auto c = Components(inner, 2)) return eng::Value(eng::Vec2{(*c)[0], (*c)[1]});
    }
    return std::nullopt;
}

}  // namespace

std::optional<eng::Value> ParseLiteral(std::string_view raw) {
    if (raw.empty()) return std::nullopt;
    if (raw == "true") return eng::Value(true);
    if (raw == "false") return eng::Value(false);
    if (raw.front() == '#' || raw.back() == ')') return Compound(raw);
    if (raw == "nan") return eng::Value(std::numeric_limits<float>::quiet_NaN());
    if (raw == "inf") return eng::Value(std::numeric_limits<float>::infinity());
    if (raw == "-inf") return eng::Value(-std::numeric_limits<float>::infinity());
    const char* begin = raw.data();
    const char* end = raw.data() + raw.size();
    // from_chars takes a minus sign but no plus, so a leading plus is skipped here.
    const char* digits = raw.front() == '+' ? begin + 1 : begin;
    int i = 0;
    // A whole number counts only if it uses up the word, else 1.5 would be read as 1. One too
    // large for int, such as 3000000000, fails here and goes on to the decimal reader.
    if (auto [p, ec] = std::from_chars(digits, end, i); ec == std::errc() && p == end)
        return eng::Value(i);
    // Decimals: digits with one point, an optional sign and exponent; no inf or nan.
    bool digit = false;
    for (const char* p = digits; p != end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '.' && c != '-' && c != 'e' && c != 'E' && c != '+') {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    double d = 0;
    if (eng::ParseDouble(digits, end, d)) return eng::Value(static_cast<float>(d));
    return std::nullopt;
}

std::optional<eng::Value> ParseLiteral(const Word& word) {
    // A quoted word is a text whatever it holds, so "5" in quotes is not a number.
    if (word.quoted) return eng::Value(word.text);
    if (word.raw.find('"') != std::string::npos) return std::nullopt;
    return ParseLiteral(std::string_view(word.raw));
}

ValueResult EvaluateValue(eng::Engine& engine, const Word& word) {
    ValueResult out;
    // Literals win over field references, so 1.5 is settled before its point could be taken for
    // the start of a field name.
    if (auto lit = ParseLiteral(word)) {
        out.value = std::move(*lit);
        return out;
    }
    if (!LooksLikeFieldRef(word.raw)) {
        out.error = "not a value: " + word.raw +
                    " (a number, a quoted text, true, false or a field reference)";
        return out;
    }
    ResolvedField f = ResolveField(engine, word.raw);
    if (!f.target) {
        out.error = f.error;
        return out;
    }
    eng::Value v;
    if (!ReadField(*f.target, v, &out.error)) return out;
    out.value = std::move(v);
    return out;
}

namespace {

bool IsNumber(const eng::Value& v) {
    return std::holds_alternative<int>(v) || std::holds_alternative<float>(v);
}

template <class T>
bool Order(const T& a, CompareOp op, const T& b) {
    switch (op) {
        case CompareOp::Eq:
            return a == b;
        case CompareOp::Ne:
            return !(a == b);
        case CompareOp::Lt:
            return a < b;
        case CompareOp::Le:
            return a < b || a == b;
        case CompareOp::Gt:
            return b < a;
        case CompareOp::Ge:
            return b < a || a == b;
    }
    return false;
}

}  // namespace

std::optional<bool> Compare(const eng::Value& a, CompareOp op, const eng::Value& b) {
    if (IsNumber(a) && IsNumber(b)) {
        // Two integers compare exactly, without the tolerance; an integer against a decimal goes
        // through double below.
        if (std::holds_alternative<int>(a) && std::holds_alternative<int>(b))
            return Order(std::get<int>(a), op, std::get<int>(b));
        double x = 0, y = 0;
        eng::AsNumber(a, x);
        eng::AsNumber(b, y);
        // Within the tolerance two decimals are equal, and so neither is less.
        // nan equals nan here, so that a field can be tested for holding it.
        const bool eq =
            x == y || std::fabs(x - y) <= kTolerance + 1e-9 || (std::isnan(x) && std::isnan(y));
        // The x == y above is needed for two infinities, whose difference is nan. With a tolerance
        // of 0.001, 2 and 2.0005 are equal, so < is false and <= is true, while 2 against 2.002 is
        // less. A nan against a number fails every test but !=.
        switch (op) {
            case CompareOp::Eq:
                return eq;
            case CompareOp::Ne:
                return !eq;
            case CompareOp::Lt:
                return !eq && x < y;
            case CompareOp::Le:
                return eq || x < y;
            case CompareOp::Gt:
                return !eq && x > y;
            case CompareOp::Ge:
                return eq || x > y;
        }
    }
    // Texts are ordered byte by byte, so "10" comes before "9".
    if (std::holds_alternative<std::string>(a) && std::holds_alternative<std::string>(b))
        return Order(std::get<std::string>(a), op, std::get<std::string>(b));
    // Equal indexes mean that both sides hold the same alternative, so the std::get calls on b
    // below cannot throw. This also turns away a number against a text.
    if (a.index() != b.index() || (op != CompareOp::Eq && op != CompareOp::Ne)) return std::nullopt;
    // Booleans, colours and vectors: equal or not, channel by channel within the tolerance.
    const auto near = [](float x, float y) { return std::fabs(x - y) <= kTolerance + 1e-9; };
    bool eq = false;
    if (auto* x = std::get_if<bool>(&a)) {
        eq = *x == std::get<bool>(b);
    } else if (auto* c = std::get_if<eng::Color>(&a)) {
        const eng::Color& d = std::get<eng::Color>(b);
        eq = near(c->r, d.r) && near(c->g, d.g) && near(c->b, d.b) && near(c->a, d.a);
    } else if (auto* v = std::get_if<eng::Vec3>(&a)) {
        const eng::Vec3& w = std::get<eng::Vec3>(b);
        eq = near(v->x, w.x) && near(v->y, w.y) && near(v->z, w.z);
    } else if (auto* v2 = std::get_if<eng::Vec2>(&a)) {
        const eng::Vec2& w = std::get<eng::Vec2>(b);
        eq = near(v2->x, w.x) && near(v2->y, w.y);
    } else {
        return std::nullopt;
    }
    return op == CompareOp::Eq ? eq : !eq;
}

namespace {

// Exact: a whole number in full, else the shortest text that reads back as the same float.
std::string Exact(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char buf[64];
    // Whole numbers under 1e16 need at most 16 digits and a sign, so they fit buf; 10000000 prints
    // in full, not with an exponent.
    if (f == std::floor(f) && std::fabs(f) < 1e16f) {
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(f));
        return buf;
    }
    const std::string shortest = eng::FloatText(f);
    return shortest.empty() ? std::string("?") : shortest;
}

}  // namespace

std::string Show(const eng::Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return Quote(*s);
    if (auto* f = std::get_if<float>(&v)) return Exact(*f);
    if (auto* p = std::get_if<eng::Vec2>(&v)) return "(" + Exact(p->x) + ", " + Exact(p->y) + ")";
    if (auto* p = std::get_if<eng::Vec3>(&v))
        return "(" + Exact(p->x) + ", " + Exact(p->y) + ", " + Exact(p->z) + ")";
    if (auto* c = std::get_if<eng::Color>(&v))
        return "rgba(" + Exact(c->r) + ", " + Exact(c->g) + ", " + Exact(c->b) + ", " +
               Exact(c->a) + ")";
    return eng::ToString(v);
}

OperandResult EvaluateOperand(eng::Engine& engine, const Word& word) {
    OperandResult out;
    // Compared with the raw form, so a quoted "none" stays a text.
    if (word.raw == "none") {
        out.operand = Operand{};
        return out;
    }
    if (LooksLikeFieldRef(word.raw) && !word.quoted) {
        ParsedPath parsed = ParsePath(word.raw);
        // A path that fails to parse is not treated as an object either; it goes the way of a
        // field, so the error comes from there.
        const bool field =
            !parsed.error.empty() || word.raw.ends_with(".length") ||
            (!parsed.steps.empty() && parsed.steps.back().kind == PathStep::Kind::Field);
        if (!field) {
            // A PATH: the object it names.
            Resolved r = ResolvePath(engine, word.raw);
            if (r.status != Resolved::Status::Found) {
                out.error = r.message;
                return out;
            }
            out.operand = Operand{std::nullopt, r.object};
            return out;
        }
        ResolvedField f = ResolveField(engine, word.raw);
        // Only reference fields end here. Others, and fields that did not resolve, fall through to
        // EvaluateValue, which resolves the word again and either reads it or reports the error.
        if (f.target && f.target->reference) {
            // o.value stays empty to mark an object operand; a null object then equals none.
            Operand o;
            if (!ReadReference(*f.target, o.object, &out.error)) return out;
            out.operand = o;
            return out;
        }
    }
    ValueResult v = EvaluateValue(engine, word);
    if (!v.value) {
        out.error = v.error;
        return out;
    }
    out.operand = Operand{std::move(v.value), nullptr};
    return out;
}

std::optional<bool> Compare(const Operand& a, CompareOp op, const Operand& b) {
    if (a.value && b.value) return Compare(*a.value, op, *b.value);
    // One side is a value and the other an object, or two objects are being ordered: there is no
    // answer.
    if (a.value || b.value || (op != CompareOp::Eq && op != CompareOp::Ne)) return std::nullopt;
    // Two different objects under != give false == false, which is true. Two null operands count
    // as the same object.
    return (a.object == b.object) == (op == CompareOp::Eq);
}

std::string Show(const Operand& v) {
    if (v.value) return Show(*v.value);
    return v.object ? v.object->Path() : "none";
}

std::string KindOf(const Operand& v) {
    if (!v.value) return "an object";
    // std::visit needs a matching overload for every alternative of eng::Value, so a new kind
    // needs a line here. int and float share a name because they compare with each other.
    struct Visitor {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(int) const { return "a number"; }
        std::string operator()(float) const { return "a number"; }
        std::string operator()(bool) const { return "a boolean"; }
        std::string operator()(const std::string&) const { return "a text"; }
        std::string operator()(eng::Vec2) const { return "a 2D vector"; }
        std::string operator()(eng::Vec3) const { return "a 3D vector"; }
        std::string operator()(eng::Color) const { return "a colour"; }
        std::string operator()(const eng::CallbackArg&) const { return "a callback"; }
        std::string operator()(const eng::ObjectArg&) const { return "an object"; }
    };
    return std::visit(Visitor{}, *v.value);
}

}  // namespace sim
