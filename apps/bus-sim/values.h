#pragma once
// VALUE words and comparisons: integers, decimals, quoted texts, true/false, and field
// references read through the registry. Decimals compare within kTolerance.
#include <optional>
#include <string>
#include <string_view>

#include "apps/bus-sim/tokenizer.h"
#include "engine/core/value.h"

namespace eng {
class Engine;
}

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

// nullopt when the two cannot be compared (a text against a number, an order of booleans).
std::optional<bool> Compare(const eng::Value& a, CompareOp op, const eng::Value& b);

// How values read in results: numbers as numbers, texts quoted.
std::string Show(const eng::Value& v);

}  // namespace sim
