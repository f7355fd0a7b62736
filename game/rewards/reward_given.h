#pragma once
// Reward_Given: a level button's rewarded unlock. ShowReward (bound to the button's unlock
// offer) asks the ad facade for a rewarded ad; when the player earns it, the mode's unlocked
// count rises to at least LVLNUM + 1 and the grid is redrawn. Single use per menu visit:
// the mode is cleared after a grant.
#include <cstdint>

#include "engine/core/objects/component.h"

namespace game {

enum class GameMode : std::int32_t { None = 0, Mode1 = 1, Mode2 = 2 };

class Reward_Given : public eng::Component {
  public:
    GameMode currentMode = GameMode::None;
    int LVLNUM = 0;  // the button's 0-based position in its grid

    void ShowReward();
    void OnRewardGiven();
};

}  // namespace game
