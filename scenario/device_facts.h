#pragma once
// `device KEY VALUE`: the simulated device's facts (memory, language, reachability, ...).
#include <string_view>

#include "scenario/tokenizer.h"

namespace eng {
class Engine;
}

namespace sim {

// Throws ScriptError for an unknown key or a value that does not fit it.
void SetDeviceFact(eng::Engine& engine, std::string_view key, const Word& value);

}  // namespace sim
