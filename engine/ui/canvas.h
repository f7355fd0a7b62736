#pragma once
// Canvas: the root of a UI layer. Layers with a higher sortOrder draw above, and take
// pointer hits before, those with a lower one; within a layer, later in the hierarchy is on top.
#include "engine/core/objects/component.h"

namespace eng {

class Canvas : public Component {
  public:
    int sortOrder = 0;
};

// The sortOrder of the nearest Canvas at or above `o` (0 when there is none).
int SortOrderOf(const SceneObject& o);

}  // namespace eng
