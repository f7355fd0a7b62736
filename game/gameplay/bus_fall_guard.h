#pragma once
// BusFallGuard: on a level's route (the AutopilotRoute PathContainer). It follows the bus in
// play along the route, remembering the last waypoint it has passed; a bus that falls more
// than `fallDepth` below that waypoint (off the world's edge, through the ground) is put
// back there, standing still and facing the next waypoint, with a warning in the log.
#include <cstddef>

#include "engine/core/objects/component.h"

namespace eng {
class PathContainer;
class SceneObject;
}  // namespace eng

namespace game {

class BusFallGuard : public eng::Component {
  public:
    float fallDepth = 5;      // metres below the last waypoint passed
    float liftHeight = 0.2f;  // put back this far above the waypoint

    std::size_t LastPassed() const { return passed_; }

    void OnEnabled() override;
    void OnFixedStep() override;

  private:
    void PutBack(eng::SceneObject& bus, const eng::PathContainer& route);

    const eng::SceneObject* bus_ = nullptr;
    std::size_t passed_ = 0;
};

}  // namespace game
