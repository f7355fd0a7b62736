#pragma once
// PathContainer: an ordered list of waypoints for PathMover walkers. The waypoints are the
// objects in `waypoints`, or, when that list is empty, the container's children in order.
// Points are read live in world space, so a path can move with its parent (a bus door).
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"

namespace eng {

class SceneObject;

class PathContainer : public Component {
  public:
    std::vector<Ref<SceneObject>> waypoints;  // empty: the children are the waypoints

    std::size_t Count() const;
    // World position of waypoint i. A waypoint that is gone, or an index out of range,
    // reads as the container's own position so a walker never jumps to the origin.
    Vec3 Point(std::size_t i) const;
};

}  // namespace eng
