#pragma once

namespace eng {

class Registry;

// Registers the component types of engine/render.
void RegisterRenderTypes(Registry& registry);

}  // namespace eng
