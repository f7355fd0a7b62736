#pragma once
// PathMover: walks its object along a PathContainer at `speed` units per second of game
// time (time scale 0 holds it still). Typical use:
//
//   mover.SetPath(&container);      // stops any walk in progress
//   mover.reverse = true;           // walk the waypoints from last to first
//   mover.moveToPath = false;       // start on the path's start point instead of walking to it
//   mover.StartMove();
//
// The start point is the first waypoint, or the last when reversed. With moveToPath the
// walker first walks from where it stands to the start point; without it, it is placed on
// the start point at once. Every waypoint of a walk is reported once as it is reached (the
// start point included), with its index in the container whatever the direction, through
// `onWaypointChanged` (code) and `onWaypointReached` (scene bindings). `onPathEnd` is raised
// once when the last waypoint of the walk is reached; then the walker stops, or with `loop`
// heads back to the start point and walks the path again (raising `onPathEnd` per lap).
// A walker that is switched off keeps its place in the walk and goes on when switched on.
#include <cstdint>
#include <functional>

#include "engine/core/event.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/paths/path_container.h"

namespace eng {

class PathMover : public Component {
  public:
    Ref<PathContainer> path;
    float speed = 2;
    bool reverse = false;
    bool moveToPath = false;
    bool loop = false;
    bool onStart = false;       // start walking on the first frame
    bool faceDirection = true;  // turn about the vertical axis to face the way it walks
    Event onPathEnd;
    Event onWaypointReached;  // each waypoint reached; CurrentIndex() says which
    // Index of the waypoint just reached. Called directly: do not reassign it from inside
    // its own call.
    std::function<void(int)> onWaypointChanged;

    // Sets the path and stops any walk in progress; StartMove() walks it.
    void SetPath(PathContainer* container);
    // Starts a walk from the beginning (restarts one in progress).
    void StartMove();
    void Stop();
    bool Moving() const { return moving_; }
    // The waypoint last reached in this walk, -1 before the first.
    int CurrentIndex() const { return currentIndex_; }
    // The waypoint being walked to, -1 when not moving.
    int TargetIndex() const { return moving_ ? target_ : -1; }

    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    int StartIndex(int count) const { return reverse ? count - 1 : 0; }
    int EndIndex(int count) const { return reverse ? 0 : count - 1; }
    // Marks waypoint i reached and tells the listeners; false when a listener ended or
    // replaced the walk.
    bool Reach(int i);
    void Face(Vec3 direction);

    bool moving_ = false;
    int target_ = 0;
    int currentIndex_ = -1;
    std::uint64_t walk_ = 0;  // changes whenever a walk starts or ends
};

}  // namespace eng
