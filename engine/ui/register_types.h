#pragma once

namespace eng {

class Registry;

// Registers the component types of engine/ui.
void RegisterUiTypes(Registry& registry);

}  // namespace eng
