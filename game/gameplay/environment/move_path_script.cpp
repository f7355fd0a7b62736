/*
 * Each frame moves the prop one step towards the current waypoint, eases its rotation, and
 * advances the index once the waypoint is within reach.
 */
#include "game/gameplay/environment/move_path_script.h"

#include "game/gameplay/environment/editor_path.h"

namespace game {

void MovePathScript::OnFrame() {
    const EditorPath* path = PathFollow.Get();
    if (!path || path->path_objs.empty()) return;
    const int count = static_cast<int>(path->path_objs.size());
    // The list may be shorter than the saved index, so an index outside it restarts at the first
    // waypoint.
    if (currentWayPointID < 0 || currentWayPointID >= count) currentWayPointID = 0;

    const eng::SceneObject* waypoint =
        path->path_objs[static_cast<std::size_t>(currentWayPointID)].Get();
    if (!waypoint) {  // a waypoint that is gone is skipped
        currentWayPointID = (currentWayPointID + 1) % count;
        return;
    }

    const float dt = GetTime().deltaTime;
    eng::Transform& t = GetTransform();
    const eng::Vec3 target = waypoint->transform.Position();
    const eng::Vec3 before = t.Position();
    const eng::Vec3 after = eng::MoveTowards(before, target, speed * dt);
    t.SetPosition(after);
    const eng::Vec3 ahead = target - after;
    // On the waypoint itself there is no direction to face, so the old heading stays.
    if (ahead.SqrLength() > 1e-12f) {
        t.SetRotation(eng::Slerp(t.Rotation(), eng::Quat::LookRotation(ahead), dt * rotationSpeed));
    }

    // Reach is measured from before the step: with reachDisance 1, a step from 1.2 to 0.7 away
    // switches waypoint one frame later.
    if (eng::Distance(before, target) <= reachDisance) {
        currentWayPointID = (currentWayPointID + 1) % count;  // the prop loops its path
    }
}

}  // namespace game
