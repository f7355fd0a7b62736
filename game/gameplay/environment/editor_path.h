#pragma once
// EditorPath: a waypoint path for ambient props. Its waypoints are the objects below it, in
// hierarchy order; they are collected when the scene is saved (read), as an editor would,
// and the collected list is what MovePathScript follows in play.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/objects/scene_object.h"

namespace game {

class EditorPath : public eng::Component {
  public:
    // Radius of the marker drawn at every waypoint but the first.
    static constexpr float kWaypointMarkerRadius = 0.3f;

    eng::Color rayColor{1, 1, 1, 1};
    std::vector<eng::Ref<eng::SceneObject>> path_objs;  // the waypoints

    void OnEditorValidate() override;

    // Rebuilds path_objs from the objects below this one (not itself), depth first.
    void CollectWaypoints();

  private:
    void CollectBelow(const eng::SceneObject& parent);
};

}  // namespace game
