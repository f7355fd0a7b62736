#pragma once

namespace eng {

class Registry;

// Registers the component types of engine/anim.
void RegisterAnimTypes(Registry& registry);

}  // namespace eng
