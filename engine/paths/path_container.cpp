/*
 * A waypoint whose object is gone still counts and keeps its index, so the numbering of the others
 * holds; its point falls back to the container's position.
 */
#include "engine/paths/path_container.h"

#include "engine/core/objects/scene_object.h"

namespace eng {

std::size_t PathContainer::Count() const {
    return waypoints.empty() ? GetObject().ChildCount() : waypoints.size();
}

Vec3 PathContainer::Point(std::size_t i) const {
    const SceneObject* point = nullptr;
    if (waypoints.empty()) {
        point = GetObject().Child(i);
    } else if (i < waypoints.size()) {
        point = waypoints[i].Get();
    }
    return point ? point->transform.Position() : GetTransform().Position();
}

}  // namespace eng
