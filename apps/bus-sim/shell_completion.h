#pragma once
// What the shell offers for the word under the cursor: command names, expectation kinds,
// sdk networks and their words, component types after '@', and object paths from the live
// hierarchy after '/'.
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

namespace sim {

std::vector<std::string> CompleteWord(eng::Engine& engine, std::string_view line,
                                      std::size_t start);

}  // namespace sim
