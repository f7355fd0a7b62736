#pragma once
// Every component type of the engine's modules. Programs call it through
// `Registry::Use(&eng::RegisterEngineTypes)` so it runs once.

namespace eng {

class Registry;

void RegisterEngineTypes(Registry& registry);

}  // namespace eng
