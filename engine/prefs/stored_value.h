#pragma once
// StoredValue: one typed value of the preference store. The variant index is also the kind
// number written beside the value on disk, so the order below must never change.
#include <map>
#include <string>
#include <variant>

namespace eng {

using StoredValue = std::variant<int, float, std::string>;

// Key -> value, with lookups by string_view.
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

}  // namespace eng
