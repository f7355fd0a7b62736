#pragma once
// VALUE words and comparisons: integers, decimals, quoted texts, true/false, colours
// (#RRGGBB[AA], rgba(R,G,B,A) with channels 0..1), vectors ((X,Y) and (X,Y,Z)), and field
// references read through the registry. Decimals, colour channels and vector components
// compare within kTolerance. A reference field compares with a PATH or none, by identity.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/reflect/value.h"
#include "scenario/tokenizer.h"

namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

namespace sim {

inline constexpr double kTolerance = 0.001;

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

std::optional<CompareOp> ParseOp(std::string_view word);
std::string_view OpText(CompareOp op);

// A literal: integer, decimal, quoted text, true/false. nullopt when the word is none.
std::optional<eng::Value> ParseLiteral(const Word& word);
std::optional<eng::Value> ParseLiteral(std::string_view raw);

struct ValueResult {
    std::optional<eng::Value> value;
    std::string error;  // a script error when value is empty
};

// A literal or a field reference's current value.
ValueResult EvaluateValue(eng::Engine& engine, const Word& word);

// nullopt when the two cannot be compared (a text against a number, an order of booleans
// or colours).
std::optional<bool> Compare(const eng::Value& a, CompareOp op, const eng::Value& b);

// How values read in results: numbers as numbers, texts quoted.
std::string Show(const eng::Value& v);

// One side of a comparison: a value, or an object — what a reference field refers to, what
// a PATH names, or none.
struct Operand {
    std::optional<eng::Value> value;  // empty: an object operand
    eng::SceneObject* object = nullptr;
};

struct OperandResult {
    std::optional<Operand> operand;
    std::string error;  // a script error when operand is empty
};

OperandResult EvaluateOperand(eng::Engine& engine, const Word& word);
// Objects compare by identity with == and !=; an object and a value never compare.
std::optional<bool> Compare(const Operand& a, CompareOp op, const Operand& b);
std::string Show(const Operand& v);
// "a number", "a colour", "an object", ... for messages about kinds that do not compare.
std::string KindOf(const Operand& v);

}  // namespace sim
