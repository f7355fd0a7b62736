/*
 * Looks up an object's UI layer, treating an object outside any Canvas as layer 0.
 */
#include "engine/ui/canvas.h"

#include "engine/core/scene_object.h"

namespace eng {

int SortOrderOf(const SceneObject& o) {
    const Canvas* c = o.GetComponentInParent<Canvas>();
    return c ? c->sortOrder : 0;
}

}  // namespace eng
