// The component types of this module, with their scene-editor fields and bound operations.
#include "engine/paths/register_types.h"
#include <string>
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/scene_object.h"
#include "engine/core/reflect/registry.h"
#include "engine/paths/path_container.h"
#include "engine/paths/path_mover.h"

namespace eng {

namespace {

void Describe([[maybe_unused]] TypeBuilder<PathContainer>& r) {
    // The list may stay empty, in which case the container's children serve as waypoints.
    BUS_FIELD(r, waypoints);
}

void Describe([[maybe_unused]] TypeBuilder<PathMover>& r) {
    // SetPath is not among the operations bound below. Assigning this member does not by itself
    // stop a walk, as SetPath does.
    BUS_FIELD(r, path);
    BUS_FIELD(r, speed);
    BUS_FIELD(r, reverse);
    BUS_FIELD(r, moveToPath);
    BUS_FIELD(r, loop);
    BUS_FIELD(r, onStart);
    BUS_FIELD(r, faceDirection);
    BUS_FIELD(r, onPathEnd);
    BUS_FIELD(r, onWaypointReached);
    BUS_METHOD(r, StartMove);
    BUS_METHOD(r, Stop);
    // These two are private state, so they are exposed through getters, with no setter given: a
    // walk changes only through the mover's own methods.
    r.Property("moving", FieldKind::Bool, [](const PathMover& m) { return m.Moving(); });
    r.Property("currentIndex", FieldKind::Int, [](const PathMover& m) { return m.CurrentIndex(); });
}

}  // namespace

void RegisterPathsTypes(Registry& registry) {
    BUS_TYPE(registry, PathContainer);
    BUS_TYPE(registry, PathMover);
}

}  // namespace eng
