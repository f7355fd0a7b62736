#pragma once
// LevelPosition: on every level; snaps the bus in play to the level's boarding pose
// (child 1) or alighting pose (child 2). It also tells the scene which walk of the
// passengers has just ended: their path-end binding calls Passengers_Arrived, which raises
// Boarding_End before the drop-off stop and Level_End after it (one path event serves both
// walks, so the level is the one that knows which it was).
#include "engine/core/event.h"
#include "engine/core/objects/component.h"

namespace game {

class LevelPosition : public eng::Component {
  public:
    eng::Event Boarding_End;  // bound to the end of boarding (GameManager.Passanger_Sit)
    eng::Event Level_End;     // bound to the level end (GP_Manager.Complete)

    void Pickposition();
    void Dropposition();
    void Passengers_Arrived();

  private:
    void PlaceBusAt(std::size_t child);

    bool dropping_ = false;  // the drop-off stop has begun
    bool ended_ = false;     // Level_End is raised once
};

}  // namespace game
