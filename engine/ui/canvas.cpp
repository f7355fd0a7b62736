#include "engine/ui/canvas.h"

#include "engine/core/registry.h"

namespace eng {

int SortOrderOf(const SceneObject& o) {
    const Canvas* c = o.GetComponentInParent<Canvas>();
    return c ? c->sortOrder : 0;
}

BUS_REGISTER_COMPONENT(Canvas, "Canvas") {
    r.Field("sortOrder", &Canvas::sortOrder);
}

}  // namespace eng
