/*
 * Moves the object towards target_ each frame and calls Reach at each waypoint, which picks the
 * next target and tells the listeners. Listeners may stop or restart the walk from inside these
 * calls, so walk_ is a serial number: code that remembers it can tell afterwards whether its walk
 * is still the current one.
 */
#include "engine/paths/path_mover.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/scene_object.h"

namespace eng {

void PathMover::SetPath(PathContainer* container) {
    path = container;
    if (moving_) {
        moving_ = false;
        ++walk_;
    }
}

void PathMover::StartMove() {
    ++walk_;
    moving_ = false;
    currentIndex_ = -1;
    PathContainer* p = path.Get();
    const int count = p ? static_cast<int>(p->Count()) : 0;
    if (count == 0) {
        Log::Warning("PathMover on " + GetObject().Path() + ": no path with waypoints to walk");
        return;
    }
    moving_ = true;
    target_ = StartIndex(count);
    if (!moveToPath) {
        GetTransform().SetPosition(p->Point(static_cast<std::size_t>(target_)));
        // Without moveToPath the start point counts as reached at once, so listeners run before
        // StartMove returns.
        Reach(target_);
    }
}

void PathMover::Stop() {
    if (!moving_) return;
    moving_ = false;
    ++walk_;
}

bool PathMover::Reach(int i) {
    const std::uint64_t walk = walk_;
    currentIndex_ = i;
    const int count = static_cast<int>(path->Count());
    const bool last = i == EndIndex(count);
    if (last && !loop) moving_ = false;
    // The next target is set before any listener runs, so they see the new state. With four
    // waypoints, reaching 1 leads to 2, or to 0 in reverse.
    target_ = last ? StartIndex(count) : i + (reverse ? -1 : 1);

    if (onWaypointChanged) onWaypointChanged(i);
    if (walk != walk_) return false;
    onWaypointReached.Invoke();
    if (walk != walk_) return false;
    if (last) {
        if (!loop) ++walk_;  // the walk is over before anyone hears of its end
        onPathEnd.Invoke();
        return loop && walk == walk_;
    }
    return true;
}

void PathMover::Face(Vec3 direction) {
    if (!faceDirection) return;
    direction.y = 0;
    // A purely vertical leg has no heading left once y is dropped, so the rotation stays as it
    // was.
    if (direction.SqrLength() < 1e-10f) return;
    GetTransform().SetRotation(Quat::LookRotation(direction));
}

void PathMover::OnFirstFrame() {
    if (onStart && !moving_) StartMove();
}

void PathMover::OnFrame() {
    if (!moving_) return;
    PathContainer* p = path.Get();
    if (!p || p->Count() == 0) {
        Log::Warning("PathMover on " + GetObject().Path() + ": its path is gone");
        Stop();
        return;
    }
    float budget = speed * GetTime().deltaTime;
    // Written as a negation so that a NaN budget is refused along with zero and negative ones.
    if (!(budget > 0)) return;
    Transform& t = GetTransform();
    // Coincident waypoints on a looping path would otherwise be reached forever.
    int reachesLeft = static_cast<int>(p->Count()) + 1;
    while (moving_ && reachesLeft-- > 0) {
        const Vec3 from = t.Position();
        const Vec3 to = p->Point(static_cast<std::size_t>(target_));
        const Vec3 delta = to - from;
        const float distance = delta.Length();
        if (distance > budget) {
            t.SetPosition(from + delta * (budget / distance));
            Face(delta);
            return;
        }
        t.SetPosition(to);
        Face(delta);
        // The rest of the frame's travel goes into the next leg: with a budget of 5 and a waypoint
        // 3 away, 2 remain, so speed does not drop at corners.
        budget -= distance;
        if (!Reach(target_)) return;
        // Read again because a listener can assign the public path member without ending the walk.
        p = path.Get();
        if (!p) return;
    }
}

}  // namespace eng
