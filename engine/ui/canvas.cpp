/*
 * Looks up the layer order an object inherits from its surrounding Canvas.
 */
#include "engine/ui/canvas.h"

#include "engine/core/objects/scene_object.h"

namespace eng {

int SortOrderOf(const SceneObject& o) {
    const Canvas* c = o.FindAbove<Canvas>();
    return c ? c->sortOrder : 0;
}

}  // namespace eng
