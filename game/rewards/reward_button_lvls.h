#pragma once
// Reward_Button_Lvls: an overlay on a button (its parent) that stays until the button's
// "Level<Btn_Num>" flag is set. Numbers 0 and 16 are always unlocked.
#include "engine/core/objects/component.h"

namespace game {

class Reward_Button_Lvls : public eng::Component {
  public:
    int Btn_Num = 0;

    void OnFirstFrame() override;
    // The grant: the parent button opens and the flag is stored (durable with the next flush).
    void Reward_Lvl_ShowGiven();

  private:
    void Guard(bool unlocked);
};

}  // namespace game
