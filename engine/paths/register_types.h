#pragma once

namespace eng {

class Registry;

// Registers the component types of engine/paths.
void RegisterPathsTypes(Registry& registry);

}  // namespace eng
