/*
 * Rebuilds the waypoint list from the object tree, clearing it first so that repeated validation
 * never doubles entries.
 */
#include "game/gameplay/environment/editor_path.h"

namespace game {

void EditorPath::OnEditorValidate() {
    CollectWaypoints();
}

void EditorPath::CollectWaypoints() {
    path_objs.clear();
    CollectBelow(GetObject());
}

void EditorPath::CollectBelow(const eng::SceneObject& parent) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        eng::SceneObject* child = parent.Child(i);
        // A parent goes in before its children: A holding A1, then B, gives A, A1, B.
        path_objs.emplace_back(child);
        CollectBelow(*child);
    }
}

}  // namespace game
